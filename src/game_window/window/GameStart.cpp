#include "desktop/HandlerBoundary.h"
#include "game/board/Board.h"
#include "game/round/GridLayout.h"
#include "game/round/SlotTag.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/BoardDrawing.h"
#include "game_window/window/Surface.h"
#include "game_window/window/TForm1.h"
#include "game_window/window/WindowLayout.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>

namespace {

GridLayout currentLayout(int colWidth) {
    return {GameLayout.GridTop, GameLayout.TopicLeft, GameLayout.RowHeight, GameLayout.GridShift,
            colWidth};
}

// Sets every property of a slot's button anew, so that a button left by an earlier game shows
// and behaves as a fresh one.
void layOutSlot(TForm1& form, int row, int column, const GridLayout& layout) {
    QuestionButton*& button = GameLayout.QuestButtons[row][column];
    if (!button)
        button = new QuestionButton();
    const QRect place = layout.buttonRect(row, column);
    button->setParent(form.surface());
    button->resize(place.size());
    button->move(place.topLeft());
    button->setVisible(true);
    button->setText(QString::number(Game.Quests[row][column].Cost));
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QPushButton::clicked, &form, [&form, button] {
        runHandler(applicationTitle(), [&form, button] { form.ButtonClick(button); });
    });
    button->tag = slotTag(row, column);
    button->row = row;
    button->column = column;
}

} // namespace

void TForm1::N3Click() {
    N3->setEnabled(false);
    Button3->show();
    if (!Game.QuestDir.isEmpty()) {
        FitWorkArea();
        LoadQuests(Game.BaseFile);
        // The open question, if any, was of the base just replaced.
        outside_->startGame();

        InitPole();
        StartPole();
        DrawPole(*Image1);
        ReCount();

        GameLayout.GridTop = gridTopBelow(Button2->geometry());
        GameLayout.TopicLeft = RGAns1->x();
        GameLayout.RowHeight =
            rowHeightFor(Form1->frameGeometry().height(), GameLayout.GridTop, Game.TopicCount);
        GameLayout.GridShift = gridShiftFor(Image1->geometry(), GameLayout.TopicLeft);
        const GridLayout layout = currentLayout(colWidthFor(Image1->width(), Game.CostCount));

        for (int row = 1; row <= Game.TopicCount; ++row)
            for (int column = 1; column <= Game.CostCount; ++column)
                layOutSlot(*this, row, column, layout);

        // Qt writes on the window only while painting; the repaint writes this start's names.
        Canvas->update();
    }
}

void TForm1::FormPaint(QPainter& canvas) {
    if (Game.QuestDir.isEmpty())
        return;
    const GridLayout layout = currentLayout(0);
    // Every character that shows takes at least a pixel, so what lies beyond as many characters as
    // the surface is wide could never be seen; laying it out would cost time and memory in
    // proportion to a name of any length.
    const qsizetype visible = Canvas->width();
    for (int topic = 1; topic <= Game.TopicCount; ++topic) {
        const QPoint at = layout.topicPosition(topic);
        Canvas->textOut(canvas, at.x(), at.y(), Game.Topics[topic].left(visible));
    }
}
