/*
 * Runs the phones' side of a round. Every socket gets a record on opening; a text frame passes its
 * rate limit, is parsed, and becomes a join or an answer, which the judge decides. Team t's holder
 * sits at holders_[t - 1], 0 meaning none, and agrees with that phone's own team. The round's
 * calls update the stored question, answers, results and cells and push them to the holders, so a
 * phone joining late is brought up to date from the same copies.
 */
#include "phones/session/PhoneRoom.h"

#include <algorithm>
#include <vector>

namespace phones {

PhoneRoom::PhoneRoom(const TeamKeys& keys, const std::array<QString, TeamCount>& colors,
                     const RoomLimits& limits, QObject* parent)
    : QObject(parent), keys_(keys), colors_(colors), limits_(limits) {}

int PhoneRoom::waitingFrom(const QString& address) const {
    return static_cast<int>(std::count_if(phones_.begin(), phones_.end(), [&](const auto& entry) {
        return entry.second.team == 0 && entry.second.address == address;
    }));
}

int PhoneRoom::waiting() const {
    return static_cast<int>(std::count_if(
        phones_.begin(), phones_.end(), [](const auto& entry) { return entry.second.team == 0; }));
}

void PhoneRoom::opened(Connection connection, const QString& address, Clock now) {
    // Counted before the newcomer is added: with four allowed per address, three waiting let a
    // fourth in, and the fifth is refused.
    const bool room =
        waiting() < limits_.maxWaiting && waitingFrom(address) < limits_.maxWaitingPerAddress;
    phones_.emplace(connection, Phone{address, now, FrameRate(limits_.framesPerSecond)});
    if (!room)
        refuseAndClose(connection, reasons::tooManyPhones);
}

void PhoneRoom::textMessage(Connection connection, QByteArrayView text, Clock now) {
    const auto found = phones_.find(connection);
    if (found == phones_.end())
        return;
    Phone& phone = found->second;
    // The rate comes before parsing, so malformed frames count too. On Close the record is erased,
    // and phone must not be touched after that.
    switch (phone.rate.frame(now)) {
    case FrameRate::Verdict::Take:
        break;
    case FrameRate::Verdict::Refuse:
        send(connection, refusedReply(reasons::tooManyMessages));
        return;
    case FrameRate::Verdict::Close:
        refuseAndClose(connection, reasons::tooManyMessages);
        return;
    }
    const PhoneMessage message = parsePhoneMessage(text);
    if (const auto* refusal = std::get_if<Refusal>(&message)) {
        send(connection, refusedReply(refusal->reason));
    } else if (const auto* byToken = std::get_if<JoinByToken>(&message)) {
        if (const int team = keys_.teamByToken(byToken->token))
            join(connection, team);
        else
            send(connection, refusedReply(reasons::wrongLink));
    } else if (const auto* byCode = std::get_if<JoinByCode>(&message)) {
        // Asked before the code is looked up, so during the wait even a right code is refused;
        // tokens skip this limit.
        if (!attempts_.allowed(phone.address, now)) {
            send(connection, refusedReply(reasons::tooManyAttempts));
        } else if (const int team = keys_.teamByCode(byCode->code)) {
            join(connection, team);
        } else {
            // Asked again after recording, so the fifth wrong code within a minute is already
            // answered with tooManyAttempts instead of wrongCode.
            attempts_.recordWrong(phone.address, now);
            send(connection,
                 refusedReply(attempts_.allowed(phone.address, now) ? reasons::wrongCode
                                                                    : reasons::tooManyAttempts));
        }
    } else if (const auto* offer = std::get_if<AnswerOffer>(&message)) {
        answer(connection, *offer);
    }
}

void PhoneRoom::binaryMessage(Connection connection, Clock now) {
    const auto found = phones_.find(connection);
    if (found == phones_.end())
        return;
    // Binary frames use up the same allowance as text; Take and Refuse get the same reply.
    if (found->second.rate.frame(now) == FrameRate::Verdict::Close)
        refuseAndClose(connection, reasons::tooManyMessages);
    else
        send(connection, refusedReply(reasons::binaryFrame));
}

void PhoneRoom::closed(Connection connection) {
    const auto found = phones_.find(connection);
    if (found == phones_.end())
        return;
    const int team = found->second.team;
    forget(connection);
    if (team)
        emit phoneLeft(team);
}

void PhoneRoom::expire(Clock now) {
    // Collected first, because refuseAndClose erases from phones_ and would invalidate the
    // iterator of a loop still running over it.
    std::vector<Connection> late;
    for (const auto& [connection, phone] : phones_)
        if (phone.team == 0 && now - phone.openedAt >= limits_.joinDeadline)
            late.push_back(connection);
    for (const Connection connection : late)
        refuseAndClose(connection, QString());
}

void PhoneRoom::join(Connection connection, int team) {
    Phone& phone = phones_.at(connection);
    // A phone joining the team it already holds gets its messages again, but nobody is replaced
    // and no signal goes out.
    const bool again = holders_[team - 1] == connection;
    const Connection previous = again ? 0 : holders_[team - 1];
    // A phone changing teams gives up its old slot first, so one connection never holds two.
    if (const int before = phone.team; before && !again) {
        holders_[before - 1] = 0;
        emit phoneLeft(before);
    }
    phone.team = team;
    // Set before previous is closed: forget then finds another holder in the slot and leaves it
    // alone.
    holders_[team - 1] = connection;
    if (previous) {
        send(previous, replacedReply());
        refuseAndClose(previous, QString());
    }
    send(connection, joinedReply(team, colors_[team - 1]));
    sendState(team);
    // A phone joining between acceptance and the next question also gets the result, after its
    // state.
    if (question_ && accepted_) {
        const Result& result = results_[team - 1];
        send(connection, resultReply(question_->serial, result.right, result.moves, cells_));
    }
    // A takeover is silent: the team had a phone before and still has one.
    if (!previous && !again)
        emit phoneJoined(team);
}

void PhoneRoom::answer(Connection connection, const AnswerOffer& offer) {
    const int team = phones_.at(connection).team;
    if (!team) {
        send(connection, refusedReply(reasons::notJoined));
        return;
    }
    // Only Taken stores the answer; every other verdict leaves the earlier one standing.
    switch (judge_ ? judge_(team, offer.answer, offer.question) : AnswerVerdict::NoQuestion) {
    case AnswerVerdict::Taken:
        chosen_[team - 1] = offer.answer;
        sendState(team);
        return;
    case AnswerVerdict::NoQuestion:
        send(connection, refusedReply(reasons::noQuestion));
        return;
    case AnswerVerdict::Closed:
        send(connection, refusedReply(reasons::questionClosed));
        return;
    case AnswerVerdict::AlreadyAccepted:
        send(connection, refusedReply(reasons::alreadyAccepted));
        return;
    case AnswerVerdict::OutOfRange:
        send(connection, refusedReply(reasons::answerRange));
        return;
    }
}

// A socket refused for a reason is told it first; either way it is closed as a breach of the
// rules and forgotten at once, so that it holds no team and no room while its close goes out.
void PhoneRoom::refuseAndClose(Connection connection, const QString& reason) {
    if (!reason.isEmpty())
        send(connection, refusedReply(reason));
    if (link_)
        link_->close(connection);
    forget(connection);
}

void PhoneRoom::forget(Connection connection) {
    const auto found = phones_.find(connection);
    if (found == phones_.end())
        return;
    // A replaced phone's record still carries its team number, so the slot is cleared only while
    // it names this connection.
    if (const int team = found->second.team; team && holders_[team - 1] == connection)
        holders_[team - 1] = 0;
    phones_.erase(found);
}

void PhoneRoom::gameStarted() {
    open(std::nullopt);
}

void PhoneRoom::questionOpened(const PhoneQuestion& question) {
    open(question);
}

void PhoneRoom::open(const std::optional<PhoneQuestion>& question) {
    question_ = question;
    accepted_ = false;
    chosen_ = {};
    results_ = {};
    sendStates();
}

void PhoneRoom::questionShown(const PhoneQuestion& question) {
    // New content for the same serial keeps the answers and the accepted flag; any other serial is
    // ignored.
    if (!question_ || question_->serial != question.serial)
        return;
    question_ = question;
    sendStates();
}

void PhoneRoom::answersAccepted(int serial, const QList<int>& teamAnswers, int rightAnswer,
                                const QList<int>& moves) {
    if (!question_ || question_->serial != serial)
        return;
    accepted_ = true;
    // value() gives 0 past a list's end. With answers 3, 1 and right answer 3, team 1 is right and
    // team 2 wrong.
    for (int team = 0; team < TeamCount; ++team) {
        chosen_[team] = teamAnswers.value(team);
        results_[team] = {chosen_[team] == rightAnswer, moves.value(team)};
    }
    for (int team = 1; team <= TeamCount; ++team) {
        sendState(team);
        const Result& result = results_[team - 1];
        sendToTeam(team, resultReply(serial, result.right, result.moves, cells_));
    }
}

// Kept as well as sent, since result messages carry the cells too.
void PhoneRoom::cellsChanged(const QList<int>& cells) {
    for (int team = 0; team < TeamCount; ++team)
        cells_[team] = cells.value(team);
    for (int team = 1; team <= TeamCount; ++team)
        sendToTeam(team, cellsReply(cells_));
}

void PhoneRoom::send(Connection connection, const QByteArray& message) {
    if (link_)
        link_->send(connection, message);
}

void PhoneRoom::sendToTeam(int team, const QByteArray& message) {
    // A team without a phone is skipped; join sends the current state when one comes.
    if (const Connection holder = holders_[team - 1])
        send(holder, message);
}

void PhoneRoom::sendState(int team) {
    sendToTeam(team, stateReply(question_, chosen_[team - 1], accepted_));
}

void PhoneRoom::sendStates() {
    for (int team = 1; team <= TeamCount; ++team)
        sendState(team);
}

} // namespace phones
