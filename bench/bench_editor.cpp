// The editor's own costs, through its real window: opening the largest base the game takes, with
// long formatted questions, to a window ready for work; selecting another long question.
#include "BenchSupport.h"

#include "editor/widgets/GridModel.h"
#include "editor/window/EditorDriver.h"
#include "editor/window/EditorWindow.h"
#include "question_base/question/QuestionFile.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A base of topics × costs in folder, every question the same formatted RTF of questionSize
// bytes in a file of its own.
QString writeRtfBase(const BenchDesktop& folder, int topics, int costs, qsizetype questionSize) {
    const QByteArray question = cyrillicQuestionRtf(questionSize);
    QByteArray base = QByteArray::number(topics) + "\r\n";
    for (int row = 1; row <= topics; ++row)
        base += "Topic " + QByteArray::number(row) + "\r\n";
    base += QByteArray::number(costs) + "\r\n";
    for (int column = 1; column <= costs; ++column)
        base += QByteArray::number(column) + "\r\n";
    for (int row = 1; row <= topics; ++row) {
        for (int column = 1; column <= costs; ++column) {
            const QString name = QStringLiteral("q%1_%2.rtf").arg(row).arg(column);
            folder.write(QStringLiteral("rtf/") + name, question);
            base += name.toLatin1() + "\r\n1\r\n";
        }
    }
    return folder.write(QStringLiteral("rtf/base.txt"), base);
}

struct Editor {
    Editor() {
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
    }
    BenchDesktop desktop;
    EditorWindow window;
};

void openLargeBase(benchmark::State& state) {
    BenchDesktop folder;
    const QString base = writeRtfBase(folder, 100, 10, 10 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        state.ResumeTiming();

        editor->window.openBase(base);
        QApplication::processEvents();

        state.PauseTiming();
        if (EditorDriver(editor->window).gridModel().rowCount() != 100)
            state.SkipWithError("the base did not open whole");
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openLargeBase)->Unit(benchmark::kMillisecond)->Iterations(5);

// Selecting a question of 50 KB: fresh, as the first time it is shown, or again, once the editor
// has laid it out before.
void selectQuestion(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    BenchDesktop folder;
    Editor editor;
    editor.window.openBase(writeRtfBase(folder, 1, 2, 50 * 1024));
    QApplication::processEvents();
    BaseQuestion& question = editor.window.base().model().question(1, 2);
    const std::shared_ptr<QTextDocument> original = question.text;
    for (auto _ : state) {
        state.PauseTiming();
        editor.window.select({1, 1});
        QApplication::processEvents();
        if (fresh)
            question.text.reset(original->clone());
        state.ResumeTiming();

        editor.window.select({1, 2});
        QApplication::processEvents();
    }
    if (editor.window.base().model().question(1, 2).text->characterCount() < 10'000)
        state.SkipWithError("the question did not load");
}
BENCHMARK(selectQuestion)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("ZorvandelBench"));
    return runBenchmarks(argc, argv);
}
