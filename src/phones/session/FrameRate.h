#pragma once

#include <chrono>

namespace phones {

// The frames one connection may send per second. The page sends one frame per tap; twenty a
// second is more than a finger makes, and a flood beyond twice that is no phone at all.
class FrameRate {
public:
    using Clock = std::chrono::milliseconds;
    static constexpr Clock Second = std::chrono::seconds(1);

    enum class Verdict { Take, Refuse, Close };

    explicit FrameRate(int perSecond) : perSecond_(perSecond) {}

    // Take up to perSecond frames in each second, refuse the next as many, then close.
    Verdict frame(Clock now);

private:
    int perSecond_;
    Clock windowStart_{-Second};
    int count_ = 0;
};

} // namespace phones
