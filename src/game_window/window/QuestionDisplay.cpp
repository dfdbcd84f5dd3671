/*
 * Opens the question behind a pressed grid button. It clears what the last question left, sizes
 * the panel, loads the text and the optional picture, and only then fills the answer groups and
 * announces the opening. Game.CurRow and Game.CurCol, set on the way, tell Button2Click which
 * question the answers belong to.
 */
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/QuestionText.h"
#include "game_window/window/TForm1.h"
#include "question_base/picture/Bitmap.h"
#include "question_base/question/PanelLayout.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

void TForm1::ButtonClick(QuestionButton* sender) {
    // Comes first, so that no held answer outlives its question. If loading fails further down, no
    // serial is open and offers get NoQuestionOpen.
    outside_->closeQuestion();
    for (int team = 1; team <= TeamCount; ++team)
        answerGroup(team)->show();
    for (int team = 1; team <= TeamCount; ++team)
        answerGroup(team)->setItemIndex(-1);
    for (int team = 1; team <= TeamCount; ++team)
        answerGroup(team)->clearItems();
    Button2->show();
    for (int team = 1; team <= TeamCount; ++team)
        answerGroup(team)->setEnabled(true);

    const QSize panel = questionPanelSize(Form1->frameGeometry().size(), GroupBox1->x());
    GroupBox1->resize(GroupBox1->width(), panel.height());
    GroupBox1->resize(panel.width(), GroupBox1->height());

    sender->hide();
    // Raised before the caption is made, so the first question after StartPole's reset to 0 is
    // shown as number 1. It also counts a question whose files then fail to load.
    ++Game.AskedCount;
    GroupBox1->show();
    GroupBox1->setTitle(QStringLiteral("Вопрос №%1").arg(Game.AskedCount));

    // The tag cannot name a tenth column; the slot the button keeps always names its question.
    Game.CurRow = sender->row;
    Game.CurCol = sender->column;
    const TQuest& quest = Game.Quests[Game.CurRow][Game.CurCol];

    loadQuestionText(quest.TextFile, *RichEditQuest);
    RichEditQuest->resize(questionTextWidth(GroupBox1->width()), RichEditQuest->height());

    if (!quest.PictureFile.isEmpty()) {
        ImageQuest->show();
        // The picture goes in before the move and the text's resize, because both read
        // ImageQuest's height and auto size lets the picture change it.
        ImageQuest->setPicture(loadBitmap(quest.PictureFile));
        ImageQuest->move(ImageQuest->x(),
                         questionPictureTop(GroupBox1->height(), ImageQuest->height()));
        RichEditQuest->resize(
            RichEditQuest->width(),
            questionTextHeightAbovePicture(GroupBox1->height(), ImageQuest->height()));
    } else {
        ImageQuest->hide();
        RichEditQuest->resize(RichEditQuest->width(), questionTextHeight(GroupBox1->height()));
    }

    // The choices come last, so a question that failed to load offers none.
    for (int answer = 1; answer <= 4; ++answer)
        for (int team = 1; team <= TeamCount; ++team)
            answerGroup(team)->appendItem(QString::number(answer));
    // Reached only when nothing above threw, so a serial is given out only for a question that
    // shows its choices.
    outside_->openQuestion(Game.AskedCount, Game.Topics[Game.CurRow], quest.Cost);
}
