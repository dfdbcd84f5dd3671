#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class RadioGroup;
class TForm1;

// The one way into a round from outside the window: a team's answer may come from elsewhere
// than its answer group, and the round may be followed as it goes. It knows nothing of where an
// answer comes from. An answer taken here stays hidden, so that the room sees no team's choice
// before "Принять"; the team's group only shows that an answer has come. The window tells it
// what happens through its private side. The game's own program never offers anything, and then
// the window plays exactly as it would without it.
class OutsideAnswers : public QObject {
    Q_OBJECT
public:
    enum class Offer {
        Taken,
        // No question is open: none yet in this game, or the last one failed to load.
        NoQuestionOpen,
        // The serial is not the open question's, or its answers were already accepted.
        QuestionClosed,
        // The team is not 1..4 or the answer not 1..4.
        Invalid,
    };
    Q_ENUM(Offer)

    // groups: the answer groups of teams 1..4; taken: the window's rule for "Принять", run
    // after every answer taken, as a choice by hand runs it.
    OutsideAnswers(const std::array<RadioGroup*, 4>& groups, std::function<void()> taken,
                   QObject* parent);

    // Holds answer (1..4) hidden as team's (1..4) answer to the question opened as serial, in
    // place of what the team had chosen so far. Anything but Taken changes nothing.
    Offer offerAnswer(int team, int answer, int serial);
    // The open question's serial, counted up at every opening so that an answer meant for one
    // question never lands in the next; 0 when none is open.
    int openSerial() const { return openSerial_; }
    // Whether "Принять" was pressed for the open question.
    bool accepted() const { return accepted_; }

signals:
    void gameStarted();
    // number: the question's number in this game, as its panel's caption shows it.
    void questionOpened(int serial, int number, const QString& topic, int cost);
    // teamAnswers and moves by team 1..4 at 0..3; an answer of 0 is no answer.
    void answersAccepted(int serial, const QList<int>& teamAnswers, int rightAnswer,
                         const QList<int>& moves);
    // After every count of the board: the cells teams 1..4 hold, at 0..3.
    void cellsChanged(const QList<int>& cellsPerTeam);

private:
    friend class TForm1;

    // The window's side, called by its handlers.
    void startGame();
    // Before a question's controls are reset: what was held for the last one goes.
    void closeQuestion();
    // Once the question shows its choices.
    void openQuestion(int number, const QString& topic, int cost);
    // Whether team has an answer held hidden.
    bool holds(int team) const;
    // A choice by hand in team's group takes the place of its hidden answer.
    void chosenByHand(int team);
    // Before the answers are recorded: each hidden answer becomes its group's choice.
    void reveal();
    void accept(const QList<int>& teamAnswers, int rightAnswer, const QList<int>& moves);
    void countCells(const QList<int>& cellsPerTeam);

    void drop(int team);

    std::array<RadioGroup*, 4> groups_;
    std::function<void()> taken_;
    // By team at 0..3: the hidden answer, 0 for none.
    std::array<int, 4> held_{};
    int lastSerial_ = 0;
    int openSerial_ = 0;
    bool accepted_ = false;
};
