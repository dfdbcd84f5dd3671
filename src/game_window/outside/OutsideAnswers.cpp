/*
 * Holds answers offered from outside, one per team, until the window reveals them into the answer
 * groups or drops them. openQuestion gives out a serial, and offers for that serial are taken
 * until reveal sets accepted_. closeQuestion clears the held answers, the serial and the flag, so
 * it has to run before the next opening.
 */
#include "game_window/outside/OutsideAnswers.h"

#include "game_window/controls/RadioGroup.h"

#include <utility>

namespace {

constexpr int Teams = 4;
constexpr int Choices = 4;

// The groups are as narrow as their one-digit captions: the sign fits, words would not.
const QString ReceivedMark = QStringLiteral(" ✓");
const QString ReceivedHint = QStringLiteral("ответ получен");

} // namespace

OutsideAnswers::OutsideAnswers(const std::array<RadioGroup*, 4>& groups,
                               std::function<void()> taken, QObject* parent)
    : QObject(parent), groups_(groups), taken_(std::move(taken)) {}

OutsideAnswers::Offer OutsideAnswers::offerAnswer(int team, int answer, int serial) {
    // Checked before anything else, because team - 1 indexes the arrays below.
    if (team < 1 || team > Teams || answer < 1 || answer > Choices)
        return Offer::Invalid;
    if (openSerial_ == 0)
        return Offer::NoQuestionOpen;
    if (serial != openSerial_ || accepted_)
        return Offer::QuestionClosed;
    RadioGroup* group = groups_[team - 1];
    held_[team - 1] = answer;
    // The new answer replaces a choice made by hand. Clearing it from code does not emit clicked,
    // so chosenByHand does not run and the answer just held stays.
    group->setItemIndex(-1);
    group->setMark(ReceivedMark);
    group->setToolTip(ReceivedHint);
    taken_();
    return Offer::Taken;
}

void OutsideAnswers::startGame() {
    closeQuestion();
    emit gameStarted();
}

void OutsideAnswers::closeQuestion() {
    for (int team = 1; team <= Teams; ++team)
        drop(team);
    openSerial_ = 0;
    accepted_ = false;
}

void OutsideAnswers::openQuestion(int number, const QString& topic, int cost) {
    // lastSerial_ is not reset by closeQuestion or startGame, so after serial 7 the next question
    // gets 8, even in a new game.
    openSerial_ = ++lastSerial_;
    emit questionOpened(openSerial_, number, topic, cost);
}

bool OutsideAnswers::holds(int team) const {
    return held_[team - 1] != 0;
}

void OutsideAnswers::chosenByHand(int team) {
    drop(team);
}

void OutsideAnswers::reveal() {
    for (int team = 1; team <= Teams; ++team) {
        // Answers 1..4 sit at positions 0..3, so a held 3 selects item 2. A team with nothing held
        // keeps the choice made in its group.
        if (holds(team))
            groups_[team - 1]->setItemIndex(held_[team - 1] - 1);
        drop(team);
    }
    // From here offerAnswer returns QuestionClosed, while openSerial_ stays set because accept
    // still reports under it.
    accepted_ = true;
}

void OutsideAnswers::accept(const QList<int>& teamAnswers, int rightAnswer,
                            const QList<int>& moves) {
    if (openSerial_ != 0)
        emit answersAccepted(openSerial_, teamAnswers, rightAnswer, moves);
}

void OutsideAnswers::countCells(const QList<int>& cellsPerTeam) {
    emit cellsChanged(cellsPerTeam);
}

void OutsideAnswers::drop(int team) {
    if (!holds(team))
        return;
    RadioGroup* group = groups_[team - 1];
    held_[team - 1] = 0;
    group->setMark(QString());
    group->setToolTip(QString());
}
