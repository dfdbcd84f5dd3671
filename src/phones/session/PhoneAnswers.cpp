/*
 * Keeps a round's state in arrays indexed by team - 1, so teams count from 1 and at() throws for
 * one out of range. Opening or closing a question clears answers and results, while holders stay,
 * since they follow connections and not questions.
 */
#include "phones/session/PhoneAnswers.h"

namespace phones {

int PhoneAnswers::holder(int team) const {
    return holders_.at(team - 1);
}

int PhoneAnswers::take(int team, int connection) {
    const int previous = holders_.at(team - 1);
    // Released first, so a connection changing team leaves no second slot behind; retaking its own
    // team returns 0.
    release(connection);
    holders_.at(team - 1) = connection;
    return previous == connection ? 0 : previous;
}

int PhoneAnswers::release(int connection) {
    for (int team = 0; team < TeamCount; ++team)
        if (holders_[team] == connection) {
            holders_[team] = 0;
            return team + 1;
        }
    return 0;
}

void PhoneAnswers::open(const PhoneQuestion& question) {
    question_ = question;
    accepted_ = false;
    chosen_ = {};
    results_ = {};
}

void PhoneAnswers::close() {
    question_.reset();
    accepted_ = false;
    chosen_ = {};
    results_ = {};
}

void PhoneAnswers::accept(int serial, const std::array<Result, TeamCount>& results,
                          const std::array<int, TeamCount>& answers) {
    // An acceptance for another question changes nothing.
    if (!question_ || question_->serial != serial)
        return;
    accepted_ = true;
    results_ = results;
    chosen_ = answers;
}

PhoneAnswers::Offer PhoneAnswers::check(int serial) const {
    // In this order, a stale serial gives Closed even when the current question is already
    // accepted.
    if (!question_)
        return Offer::NoQuestion;
    if (question_->serial != serial)
        return Offer::Closed;
    if (accepted_)
        return Offer::Accepted;
    return Offer::Open;
}

void PhoneAnswers::setChosen(int team, int answer) {
    chosen_.at(team - 1) = answer;
}

int PhoneAnswers::chosen(int team) const {
    return chosen_.at(team - 1);
}

PhoneAnswers::Result PhoneAnswers::result(int team) const {
    return results_.at(team - 1);
}

} // namespace phones
