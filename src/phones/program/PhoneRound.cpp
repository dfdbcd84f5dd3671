/*
 * Carries a round between the game window and the phones: the window's signals go on to the room,
 * and a phone's answer comes back through the judge, which offers it to the window and translates
 * the outcome. The question last opened is kept without its text or picture, so that the host's
 * tick box can send it again with or without them. The callbacks run inside the handler boundary,
 * which shows a failure.
 */
#include "phones/program/PhoneRound.h"

#include "base_reading/io/Errors.h"
#include "desktop/HandlerBoundary.h"
#include "game/state/GameState.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/ApplicationTitle.h"
#include "phones/join/JoinWindow.h"
#include "phones/question/QuestionForPhones.h"
#include "phones/server/PhoneServer.h"

#include <functional>

namespace phones {
namespace {

void guarded(const std::function<void()>& handler) {
    runHandler(applicationTitle(), handler);
}

} // namespace

PhoneRound::PhoneRound(OutsideAnswers& outside, PhoneRoom& room, PhoneServer& server,
                       JoinWindow& joinWindow, QObject* parent)
    : QObject(parent), outside_(outside), room_(room), server_(server) {
    connect(&outside, &OutsideAnswers::gameStarted, this, [this] {
        guarded([this] {
            // With the question forgotten, a change of the tick box before the next one opens
            // sends nothing from the previous game.
            open_.reset();
            server_.withdrawPicture();
            room_.gameStarted();
        });
    });
    connect(&outside, &OutsideAnswers::questionOpened, this,
            [this](int serial, int number, const QString& topic, int cost) {
                guarded([&] { questionOpened(serial, number, topic, cost); });
            });
    connect(&outside, &OutsideAnswers::answersAccepted, this,
            [this](int serial, const QList<int>& teamAnswers, int rightAnswer,
                   const QList<int>& moves) {
                guarded([&] { room_.answersAccepted(serial, teamAnswers, rightAnswer, moves); });
            });
    connect(&outside, &OutsideAnswers::cellsChanged, this,
            [this](const QList<int>& cells) { guarded([&] { room_.cellsChanged(cells); }); });
    room_.setJudge([this](int team, int answer, int serial) {
        // A failure is shown by the boundary; the answer was not taken, and the phone may send it
        // again.
        AnswerVerdict verdict = AnswerVerdict::Closed;
        guarded([&] { verdict = judge(team, answer, serial); });
        return verdict;
    });
    JoinWindow* join = &joinWindow;
    connect(join, &JoinWindow::showQuestionsChanged, this,
            [this](bool show) { guarded([&] { showQuestions(show); }); });
    // The context here is the join window, not this object, so these two connections last as long
    // as the room and that window do.
    connect(&room, &PhoneRoom::phoneJoined, join,
            [join](int team) { guarded([&] { join->setConnected(team, true); }); });
    connect(&room, &PhoneRoom::phoneLeft, join,
            [join](int team) { guarded([&] { join->setConnected(team, false); }); });
}

PhoneRound::~PhoneRound() {
    // The judge captures this object, so the room must let go of it; the signal connections made
    // with this object as context end by themselves.
    room_.setJudge({});
}

// Without an open question the choice is only stored, and takes effect when the next one opens.
void PhoneRound::showQuestions(bool show) {
    showQuestions_ = show;
    if (open_)
        sendQuestion(*open_, &PhoneRoom::questionShown);
}

void PhoneRound::questionOpened(int serial, int number, const QString& topic, int cost) {
    open_ = PhoneQuestion{serial, number, topic, cost, {}, {}};
    sendQuestion(*open_, &PhoneRoom::questionOpened);
}

// The question is read for the phones as the window read it a moment ago. When it cannot be, the
// phones still learn which question is open, and the failure is shown; a picture that cannot be
// read leaves them the text alone.
void PhoneRound::sendQuestion(const PhoneQuestion& question,
                              void (PhoneRoom::*send)(const PhoneQuestion&)) {
    // Comes before every way out below, so the picture served earlier is withdrawn even when no
    // new one follows.
    server_.withdrawPicture();
    if (!showQuestions_)
        return (room_.*send)(question);
    // The content comes from the game's current cell, not from the serial or number in the
    // question, so that cell must still be the open question's.
    const TQuest& quest = Game.Quests[Game.CurRow][Game.CurCol];
    QuestionForPhones read;
    try {
        read = readQuestionForPhones(quest.TextFile, quest.PictureFile);
    } catch (const GameFailure&) {
        (room_.*send)(question);
        throw;
    }
    // A copy is filled in because the argument is the kept question, which stays without content.
    PhoneQuestion withContent = question;
    withContent.text = read.html;
    if (read.picture.picture)
        withContent.picture =
            server_.servePicture(read.picture.picture->bytes, read.picture.picture->contentType);
    (room_.*send)(withContent);
    // Thrown only after the question has gone out, so a bad picture is reported without holding
    // back the text.
    if (!read.picture.failure.isEmpty())
        throw GameFailure(read.picture.failure);
}

AnswerVerdict PhoneRound::judge(int team, int answer, int serial) {
    switch (outside_.offerAnswer(team, answer, serial)) {
    case OutsideAnswers::Offer::Taken:
        return AnswerVerdict::Taken;
    case OutsideAnswers::Offer::NoQuestionOpen:
        return AnswerVerdict::NoQuestion;
    case OutsideAnswers::Offer::QuestionClosed:
        // A closed question has two causes. An answer to serial 3 gets AlreadyAccepted if 3 is
        // still the window's serial and its answers were accepted, but Closed if the window has
        // moved on to 4.
        return serial == outside_.openSerial() && outside_.accepted()
                   ? AnswerVerdict::AlreadyAccepted
                   : AnswerVerdict::Closed;
    case OutsideAnswers::Offer::Invalid:
        return AnswerVerdict::OutOfRange;
    }
    // Reached only by a value outside the cases above, which is treated as a refusal.
    return AnswerVerdict::Closed;
}

} // namespace phones
