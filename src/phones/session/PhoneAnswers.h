#pragma once

#include "phones/protocol/PhoneReply.h"

#include <array>
#include <optional>

namespace phones {

// The round as the phones follow it: which connection holds each team, the question open now,
// the answer each team's phone has had taken for it, and the result once it is accepted.
class PhoneAnswers {
public:
    enum class Offer { Open, NoQuestion, Closed, Accepted };
    struct Result {
        bool right = false;
        int moves = 0;
    };

    // The connection that holds the team (0: none).
    int holder(int team) const;
    // The connection takes the team over; returns the connection it took it from (0: none).
    int take(int team, int connection);
    // The connection is gone; returns the team it held (0: none).
    int release(int connection);

    void open(const PhoneQuestion& question);
    // No question is open any more: a new game has begun.
    void close();
    void accept(int serial, const std::array<Result, TeamCount>& results,
                const std::array<int, TeamCount>& answers);
    // What an answer for this serial meets now.
    Offer check(int serial) const;

    void setChosen(int team, int answer);
    int chosen(int team) const;
    const std::optional<PhoneQuestion>& question() const { return question_; }
    bool accepted() const { return accepted_; }
    Result result(int team) const;

private:
    std::array<int, TeamCount> holders_{};
    std::array<int, TeamCount> chosen_{};
    std::array<Result, TeamCount> results_{};
    std::optional<PhoneQuestion> question_;
    bool accepted_ = false;
};

} // namespace phones
