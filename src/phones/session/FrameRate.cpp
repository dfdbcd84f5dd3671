/*
 * Counts frames in one-second windows, each begun by a frame: at 20 a second, the 41st gets Close.
 */
#include "phones/session/FrameRate.h"

namespace phones {

FrameRate::Verdict FrameRate::frame(Clock now) {
    if (now - windowStart_ >= Second) {
        windowStart_ = now;
        count_ = 0;
    }
    ++count_;
    if (count_ <= perSecond_)
        return Verdict::Take;
    if (count_ <= 2 * perSecond_)
        return Verdict::Refuse;
    return Verdict::Close;
}

} // namespace phones
