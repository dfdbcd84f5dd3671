/*
 * Times rtf::write on a large formatted document. The document is generated once, before the timed
 * loop, so the figure covers writing alone; it is reported as characters per second, with the
 * output size in a counter beside it.
 */
#include "BenchSupport.h"

#include "rtf/write/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype MegabyteOfText = 1024 * 1024;

// A question as the editor makes it, grown to about targetLength characters: Russian text with
// some English, runs in bold, italic and colour, and now and then a small table.
void fillDocument(QTextDocument& document, qsizetype targetLength) {
    const QString sentence = QStringLiteral(
        "Какой город является столицей Российской Федерации (the capital of Russia)? ");
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(192, 0, 0));
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontFamilies({QStringLiteral("Liberation Serif")});
    QTextCursor cursor(&document);
    // The length is checked before each pass, so the document ends at targetLength or less than
    // one pass beyond it.
    for (int paragraph = 0; document.characterCount() < targetLength; ++paragraph) {
        // A new document already has one empty block, which the first paragraph fills.
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(sentence, plain);
        cursor.insertText(sentence, bold);
        cursor.insertText(sentence, italic);
        // True for paragraphs 49, 99, 149 and so on.
        if (paragraph % 50 == 49) {
            QTextTable* table = cursor.insertTable(1, 2);
            table->cellAt(0, 0).firstCursorPosition().insertText(sentence);
            table->cellAt(0, 1).firstCursorPosition().insertText(sentence);
            // insertTable leaves the cursor inside the table, so without this move the following
            // paragraphs would land in a cell.
            cursor.movePosition(QTextCursor::End);
        }
    }
}

void writeMegabyteDocument(benchmark::State& state) {
    QTextDocument document;
    fillDocument(document, MegabyteOfText);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray rtf = rtf::write(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetItemsProcessed(state.iterations() * document.characterCount());
    state.counters["rtfBytes"] = double(written);
}
BENCHMARK(writeMegabyteDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
