#pragma once

#include "phones/protocol/PhoneMessage.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/session/CodeAttempts.h"
#include "phones/session/FrameRate.h"
#include "phones/session/TeamKeys.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace phones {

using Connection = std::uint64_t;

// What the room needs of the network under it: a message to one socket, and the socket closed as
// a breach of the rules once what was sent before it has gone.
class PhoneLink {
public:
    virtual ~PhoneLink() = default;
    virtual void send(Connection connection, const QByteArray& message) = 0;
    virtual void close(Connection connection) = 0;
};

// What the game made of a phone's answer. The game alone decides whether its question is open and
// an answer taken; the room only words the outcome for the phone.
enum class AnswerVerdict { Taken, NoQuestion, Closed, AlreadyAccepted, OutOfRange };
using AnswerJudge = std::function<AnswerVerdict(int team, int answer, int serial)>;

struct RoomLimits {
    // Sockets that have not joined a team, from the whole room: every pupil's open page fits.
    int maxWaiting = 64;
    // Sockets that have not joined, from one address: a phone opens one, and a reload a second
    // while the first closes. One laptop opening dozens cannot fill the room.
    int maxWaitingPerAddress = 4;
    // A page opens its socket only once it has a token or a code, so a socket that has not joined
    // within this time never will.
    std::chrono::milliseconds joinDeadline = std::chrono::seconds(30);
    int framesPerSecond = 20;
};

// The phones' side of a round, whatever carries it: joining a team by token or code, relaying a
// team's answer to the game and wording what became of it, the round's messages, refusals, and a
// second phone taking a team over. Time is passed in, so every rule is tested without a clock.
// A joined team's phone is never refused for room.
class PhoneRoom : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::milliseconds;

    // colors: each team's colour as "#rrggbb", as its phone shows it.
    PhoneRoom(const TeamKeys& keys, const std::array<QString, TeamCount>& colors,
              const RoomLimits& limits = {}, QObject* parent = nullptr);

    // The network the room sends through; without one, what it sends goes nowhere.
    void setLink(PhoneLink* link) { link_ = link; }

    // Without a judge, every answer meets NoQuestion.
    void setJudge(AnswerJudge judge) { judge_ = std::move(judge); }

    // The network's side.
    void opened(Connection connection, const QString& address, Clock now);
    void textMessage(Connection connection, QByteArrayView text, Clock now);
    void binaryMessage(Connection connection, Clock now);
    void closed(Connection connection);
    // Closes the sockets that did not join in time.
    void expire(Clock now);

    // The round's side.
    // A new game: no question is open until the next questionOpened.
    void gameStarted();
    void questionOpened(const PhoneQuestion& question);
    // The open question shown anew (its text and picture, or no more of them), its answers kept.
    void questionShown(const PhoneQuestion& question);
    // teamAnswers and moves by team 1..4 at 0..3.
    void answersAccepted(int serial, const QList<int>& teamAnswers, int rightAnswer,
                         const QList<int>& moves);
    void cellsChanged(const QList<int>& cells);

    bool joined(int team) const { return holders_.at(team - 1) != 0; }

signals:
    void phoneJoined(int team);
    void phoneLeft(int team);

private:
    struct Phone {
        QString address;
        Clock openedAt;
        FrameRate rate;
        int team = 0;
    };
    struct Result {
        bool right = false;
        int moves = 0;
    };

    int waitingFrom(const QString& address) const;
    int waiting() const;
    void join(Connection connection, int team);
    void answer(Connection connection, const AnswerOffer& offer);
    void refuseAndClose(Connection connection, const QString& reason);
    void forget(Connection connection);
    void send(Connection connection, const QByteArray& message);
    void sendToTeam(int team, const QByteArray& message);
    void sendState(int team);
    void sendStates();
    // A question opens, or none is open: no answer or result is held any more.
    void open(const std::optional<PhoneQuestion>& question);

    TeamKeys keys_;
    std::array<QString, TeamCount> colors_;
    PhoneLink* link_ = nullptr;
    RoomLimits limits_;
    AnswerJudge judge_;
    std::map<Connection, Phone> phones_;
    std::array<Connection, TeamCount> holders_{};
    CodeAttempts attempts_;
    std::optional<PhoneQuestion> question_;
    bool accepted_ = false;
    std::array<int, TeamCount> chosen_{};
    std::array<Result, TeamCount> results_{};
    std::array<int, TeamCount> cells_{};
};

} // namespace phones
