#include "phones/program/PhoneRound.h"

#include "desktop/HandlerBoundary.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/ApplicationTitle.h"
#include "phones/join/JoinWindow.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/server/PhoneServer.h"

#include <functional>

namespace phones {
namespace {

void guarded(const std::function<void()>& handler) {
    runHandler(applicationTitle(), handler);
}

} // namespace

PhoneRound::PhoneRound(OutsideAnswers& outside, PhoneServer& server, JoinWindow& joinWindow,
                       QObject* parent)
    : QObject(parent), outside_(outside), server_(server) {
    connect(&outside, &OutsideAnswers::gameStarted, this,
            [this] { guarded([this] { server_.gameStarted(); }); });
    connect(&outside, &OutsideAnswers::questionOpened, this,
            [this](int serial, int number, const QString& topic, int cost) {
                guarded([&] { server_.questionOpened(serial, number, topic, cost); });
            });
    connect(&outside, &OutsideAnswers::answersAccepted, this,
            [this](int serial, const QList<int>& teamAnswers, int rightAnswer,
                   const QList<int>& moves) {
                guarded([&] { server_.answersAccepted(serial, teamAnswers, rightAnswer, moves); });
            });
    connect(&outside, &OutsideAnswers::cellsChanged, this,
            [this](const QList<int>& cells) { guarded([&] { server_.cellsChanged(cells); }); });
    connect(&server, &PhoneServer::answerOffered, this, [this](int team, int answer, int serial) {
        guarded([&] { offer(team, answer, serial); });
    });
    JoinWindow* join = &joinWindow;
    connect(&server, &PhoneServer::phoneJoined, join,
            [join](int team) { guarded([&] { join->setConnected(team, true); }); });
    connect(&server, &PhoneServer::phoneLeft, join,
            [join](int team) { guarded([&] { join->setConnected(team, false); }); });
}

void PhoneRound::offer(int team, int answer, int serial) {
    switch (outside_.offerAnswer(team, answer, serial)) {
    case OutsideAnswers::Offer::Taken:
        server_.offerTaken(team, answer, serial);
        return;
    case OutsideAnswers::Offer::NoQuestionOpen:
        server_.offerRefused(team, reasons::noQuestion);
        return;
    case OutsideAnswers::Offer::QuestionClosed:
        server_.offerRefused(team, serial == outside_.openSerial() && outside_.accepted()
                                       ? reasons::alreadyAccepted
                                       : reasons::questionClosed);
        return;
    case OutsideAnswers::Offer::Invalid:
        server_.offerRefused(team, reasons::answerRange);
        return;
    }
}

} // namespace phones
