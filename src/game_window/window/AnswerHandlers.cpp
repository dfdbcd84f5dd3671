/*
 * Carries a round from the answers to the first move and ends it again. RGAnsCh enables Button2
 * once each team has a choice or a held answer. Button2Click records the answers, works out the
 * moves from them and gives the turn to a team, or goes straight to NewQuest when there is none to
 * move. The results stay in Game, where the board's press handler picks them up.
 */
#include "game/round/Scoring.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/TForm1.h"

#include <QPushButton>

void TForm1::RGAnsCh() {
    for (int team = 1; team <= TeamCount; ++team)
        if (answerGroup(team)->itemIndex() < 0 && !outside_->holds(team))
            return;
    Button2->setEnabled(true);
}

void TForm1::Button2Click() {
    // Has to come before the groups are read: a held answer is not a selection yet, so itemIndex
    // would miss it.
    outside_->reveal();
    // The board stays enabled from here until NewQuest disables it at the end of the round.
    Image1->setEnabled(true);
    for (int team = 1; team <= TeamCount; ++team)
        answerGroup(team)->setEnabled(false);

    // A reference, so the answers are stored in Game's own question and not in a copy.
    TQuest& quest = Game.Quests[Game.CurRow][Game.CurCol];
    for (int team = 1; team <= TeamCount; ++team)
        quest.TeamAns[team] = answerNumber(answerGroup(team)->itemIndex());
    for (int team = 1; team <= TeamCount; ++team)
        Game.Moves[team] = movesFor(quest.TeamAns[team], quest.RightAns, quest.Cost);
    for (int team = 1; team <= TeamCount; ++team)
        movesLabel(team)->setCaption(QString::number(Game.Moves[team]));
    for (int team = 1; team <= TeamCount; ++team)
        movesLabel(team)->show();
    Button2->setEnabled(false);
    // Told before the round can end: the last round's statistics wait for the user.
    outside_->accept(QList<int>(quest.TeamAns.begin() + 1, quest.TeamAns.end()), quest.RightAns,
                     QList<int>(Game.Moves.begin() + 1, Game.Moves.end()));

    Game.CurTeam = firstTeamToMove(quest.TeamAns, quest.RightAns);
    if (Game.CurTeam == NoTeam) {
        NewQuest();
        return;
    }
    showTurn(Game.CurTeam);
}

void TForm1::showTurn(int team) {
    Label5->setFontColor(Game.TeamColor[team]);
    Label5->setCaption(turnText(team));
}

// Ends the round, called by Button2Click when no team may move and by Image1MouseDown when the
// round is over.
void TForm1::NewQuest() {
    for (int team = 1; team <= TeamCount; ++team)
        movesLabel(team)->hide();
    Label5->setFontColor(Qt::black);
    if (!allQuestionsOpened(Game.AskedCount, Game.TopicCount, Game.CostCount)) {
        Label5->setCaption(QStringLiteral("Выбор вопроса"));
    } else {
        Label5->setCaption(QString());
        // A click from code: the statistics run now, and their failures are this handler's.
        Button3Click();
    }
    // The board closes only after the statistics message has been closed.
    Image1->setEnabled(false);
}
