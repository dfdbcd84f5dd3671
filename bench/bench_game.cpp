// The game's own costs, through the real window: loading the largest base, a press on the board,
// a game start with a full grid, opening a large question.
#include "BenchSupport.h"

#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/window/TForm1.h"
#include "game_window/window/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Game and GameLayout are globals that outlast each benchmark, so both go back to
// default-constructed values here. The layout's button pointers are overwritten, not deleted, so a
// window owning such buttons has to be destroyed first.
void resetGame() {
    static const GameState startValues;
    Game = startValues;
    GameLayout = WindowLayout();
}

// The window with a base chosen, as the user leaves it just before "Начать игру".
struct ChosenGame {
    explicit ChosenGame(const BaseShape& shape) {
        resetGame();
        // The answer to the open dialog must be set before the choose command is triggered below,
        // because the dialog returns whatever chosen holds at that moment.
        desktop.chosen = writeBase(desktop, shape);
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        form->chooseBaseCommand()->trigger();
    }
    ~ChosenGame() {
        form.reset();
        resetGame();
    }

    // Declared before the form so that it is installed before the window exists and is destroyed
    // after it.
    BenchDesktop desktop;
    std::unique_ptr<TForm1> form;
};

void loadQuests(benchmark::State& state) {
    BenchDesktop desktop;
    // The argument switches the pictures: 1 writes a bitmap beside each question, 0 leaves them
    // out.
    const QString base = writeBase(desktop, {100, 10, state.range(0) != 0});
    resetGame();
    Game.QuestDir = desktop.programDir() + QStringLiteral("base/");
    for (auto _ : state)
        LoadQuests(base);
    if (Game.TopicCount * Game.CostCount != 1000)
        state.SkipWithError("the base did not load whole");
}
BENCHMARK(loadQuests)->ArgName("pictures")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void boardPress(benchmark::State& state) {
    ChosenGame game({5, 5, true});
    game.form->startGameCommand()->trigger();
    ImageBox& board = *game.form->board();
    // A disabled widget drops mouse events, even ones sent to it directly.
    board.setEnabled(true);
    const int cell = GameLayout.CellSize;
    int next = 0;
    for (auto _ : state) {
        // A free cell in the board's middle rows, taken by team 1 with moves to spare.
        state.PauseTiming();
        // Walks rows 2 to 7 and columns 0 to 9, so a cell comes round again after 60 presses; next
        // = 37 gives row 5, column 7.
        const int row = 2 + next / 10 % 6;
        const int column = next % 10;
        ++next;
        Game.Pole[row][column] = 0;
        // Refilled before every press, so one taken cell leaves exactly 49, which the check after
        // the loop relies on.
        Game.Moves[1] = 50;
        Game.CurTeam = 1;
        Game.NextTeam = 1;
        const QPointF at(column * cell + cell / 2, row * cell + cell / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, board.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        state.ResumeTiming();

        // sendEvent runs the handler before it returns; processEvents then adds the repaints it
        // queued to the measured time.
        QApplication::sendEvent(&board, &press);
        QApplication::processEvents();
    }
    if (Game.Moves[1] != 49)
        state.SkipWithError("the press took no cell");
}
BENCHMARK(boardPress)->Unit(benchmark::kMicrosecond);

void gameStart(benchmark::State& state) {
    // The first start creates the question buttons; later ones lay out the same buttons again.
    const bool first = state.range(0) != 0;
    ChosenGame game({100, 10, true});
    if (!first)
        game.form->N3Click();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            for (auto& row : GameLayout.QuestButtons)
                for (QuestionButton*& button : row) {
                    // Deleting a button also removes it from its parent, so the final count stays
                    // at 1000 however many iterations ran. The null pointer marks the slot as
                    // empty for the next start.
                    delete button;
                    button = nullptr;
                }
            state.ResumeTiming();
        }
        game.form->N3Click();
        QApplication::processEvents();
    }
    if (game.form->findChildren<QuestionButton*>().size() != 1000)
        state.SkipWithError("the grid is not whole");
}
BENCHMARK(gameStart)->ArgName("first")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void openLargeQuestion(benchmark::State& state) {
    ChosenGame game({1, 1, false});
    // Replaces the short question that writeBase made; the next line adds the picture its shape
    // left out.
    game.desktop.write(QStringLiteral("base/q1_1.rtf"), cyrillicQuestionRtf(1024 * 1024));
    game.desktop.write(QStringLiteral("base/q1_1.bmp"), gradientBitmap(1000, 1000));
    game.form->startGameCommand()->trigger();
    QuestionButton* const button = GameLayout.QuestButtons[1][1];
    for (auto _ : state) {
        game.form->ButtonClick(button);
        QApplication::processEvents();
    }
    // A Cyrillic letter takes four bytes as an escape, so 1 MB of RTF gives roughly 260,000
    // characters, well above this floor.
    if (game.form->questionText()->document()->characterCount() < 100'000)
        state.SkipWithError("the question text did not load");
}
BENCHMARK(openLargeQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
