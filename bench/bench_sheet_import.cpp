/*
 * Builds the same table of questions as XLSX, ODS and CSV bytes and times each format twice:
 * through importSpreadsheet up to a finished question base, and through the format's reader alone.
 * Comparing the two figures for a format shows what the steps after reading cost. The bytes are
 * generated before each timed loop, so building them is not measured.
 */
#include "BenchSupport.h"

#include "fakes/SheetFiles.h"
#include "spreadsheets/import/CsvReader.h"
#include "spreadsheets/import/OdsReader.h"
#include "spreadsheets/import/SpreadsheetImport.h"
#include "spreadsheets/import/XlsxReader.h"
#include "spreadsheets/import/ZipArchive.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Topics = 100;
constexpr int Costs = 10;

QStringList header() {
    return {"Тема",    "Стоимость", "Вопрос",  "Ответ 1",
            "Ответ 2", "Ответ 3",   "Ответ 4", "Верный ответ"};
}

// The cells of question row n of a full base: 100 topics by 10 costs, 1,000 rows.
QStringList questionRow(int n) {
    // Row 0 gives topic 1 at cost 10, row 9 topic 1 at cost 100, row 10 topic 2 at cost 10, and
    // row 999 topic 100 at cost 100. The right answer cycles through 1 to 4.
    const int topic = n / Costs + 1;
    const int cost = (n % Costs + 1) * 10;
    return {QStringLiteral("Тема %1").arg(topic),
            QString::number(cost),
            QStringLiteral("Какой город стоит на реке номер %1 и славится мостами?").arg(n),
            QStringLiteral("Москва"),
            QStringLiteral("Санкт-Петербург"),
            QStringLiteral("Казань"),
            QStringLiteral("Новосибирск"),
            QString::number(n % 4 + 1)};
}

// As Excel saves it: text in shared strings, numbers as numbers.
QByteArray fullXlsx() {
    QStringList strings;
    // Returns the zero-based index of a text, adding it on first use, so repeated topics and
    // answers share one entry. The search is linear, but it runs outside the timed loops.
    const auto shared = [&strings](const QString& text) {
        qsizetype index = strings.indexOf(text);
        if (index < 0) {
            strings.append(text);
            index = strings.size() - 1;
        }
        return index;
    };
    const auto row = [&shared](int number, const QStringList& cells) {
        QString xml = QStringLiteral("<row r=\"%1\">").arg(number);
        for (qsizetype column = 0; column < cells.size(); ++column) {
            // One letter is enough for the eight columns, A to H; this arithmetic would not hold
            // past Z.
            const QString reference = QChar(char16_t(u'A' + column)) + QString::number(number);
            bool isNumber = false;
            // Only the success flag matters: "30" becomes a numeric cell, while "Москва" becomes
            // an index into the shared strings.
            cells[column].toInt(&isNumber);
            xml += isNumber
                       ? QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(reference, cells[column])
                       : QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>")
                             .arg(reference)
                             .arg(shared(cells[column]));
        }
        return xml + QStringLiteral("</row>");
    };
    // The header takes sheet row 1, so question n goes to row n + 2: question 0 to row 2, question
    // 999 to row 1001.
    QString rows = row(1, header());
    for (int n = 0; n < Topics * Costs; ++n)
        rows += row(n + 2, questionRow(n));
    // This has to come after all the rows, because making them is what fills strings. The order
    // must stay as it is, since cells refer to entries by position.
    QString items;
    for (const QString& text : strings)
        items += QStringLiteral("<si><t>%1</t></si>").arg(text.toHtmlEscaped());
    return xlsxWorkbook({"<sheetData>" + rows + "</sheetData>"}, items);
}

// As LibreOffice saves it: paragraphs of text, numbers with their values, empty rows repeated to
// the sheet's end.
QByteArray fullOds() {
    const auto row = [](const QStringList& cells) {
        QString xml = QStringLiteral("<table:table-row>");
        for (const QString& cell : cells) {
            bool isNumber = false;
            cell.toInt(&isNumber);
            // The single argument fills both places marked %1, the stored value and the displayed
            // text.
            xml += isNumber ? QStringLiteral("<table:table-cell office:value-type=\"float\" "
                                             "office:value=\"%1\"><text:p>%1</text:p>"
                                             "</table:table-cell>")
                                  .arg(cell)
                            : QStringLiteral("<table:table-cell office:value-type=\"string\">"
                                             "<text:p>%1</text:p></table:table-cell>")
                                  .arg(cell.toHtmlEscaped());
        }
        // With the 8 filled cells, the 16376 repeated ones make a row of 16384 columns.
        return xml + QStringLiteral("<table:table-cell table:number-columns-repeated=\"16376\"/>"
                                    "</table:table-row>");
    };
    QString rows = row(header());
    for (int n = 0; n < Topics * Costs; ++n)
        rows += row(questionRow(n));
    // One header, 1,000 questions and 1047575 empty rows add up to 1048576. The padding is
    // declared by count, so it adds almost nothing to the file, though written out cell by cell it
    // would be over 17 billion cells.
    rows += QStringLiteral("<table:table-row table:number-rows-repeated=\"1047575\">"
                           "<table:table-cell table:number-columns-repeated=\"16384\"/>"
                           "</table:table-row>");
    return odsSpreadsheet("<table:table table:name=\"Вопросы\">" + rows + "</table:table>");
}

QByteArray fullCsv() {
    // Cells are joined without quoting, which works only while no header or question text contains
    // a semicolon, a quote or a line break.
    QStringList lines{header().join(u';')};
    for (int n = 0; n < Topics * Costs; ++n)
        lines.append(questionRow(n).join(u';'));
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

void importSheet(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        const SpreadsheetImport import = importSpreadsheet(bytes, QString());
        // An import that reports problems or loses topics is marked as an error, so that its time
        // is not taken for a valid result.
        if (!import.problems.isEmpty() || import.base.topicCount() != Topics)
            state.SkipWithError("the sheet did not import");
        benchmark::DoNotOptimize(import.base.topicCount());
    }
}

void importXlsx(benchmark::State& state) {
    // The temporary bytes live until importSheet returns, so the reference it holds stays valid
    // for the whole loop.
    importSheet(state, fullXlsx());
}
BENCHMARK(importXlsx)->Unit(benchmark::kMillisecond);

void importOds(benchmark::State& state) {
    importSheet(state, fullOds());
}
BENCHMARK(importOds)->Unit(benchmark::kMillisecond);

void importCsv(benchmark::State& state) {
    importSheet(state, fullCsv());
}
BENCHMARK(importCsv)->Unit(benchmark::kMillisecond);

// Reading alone, without making the base: what the format costs by itself.
void readXlsxCells(benchmark::State& state) {
    const QByteArray bytes = fullXlsx();
    // The archive is opened anew in each iteration, so its cost is part of the reading time.
    for (auto _ : state)
        benchmark::DoNotOptimize(readXlsx(ZipArchive(bytes, QString())).rows.size());
}
BENCHMARK(readXlsxCells)->Unit(benchmark::kMillisecond);

void readOdsCells(benchmark::State& state) {
    const QByteArray bytes = fullOds();
    for (auto _ : state)
        benchmark::DoNotOptimize(readOds(ZipArchive(bytes, QString())).rows.size());
}
BENCHMARK(readOdsCells)->Unit(benchmark::kMillisecond);

void readCsvCells(benchmark::State& state) {
    const QByteArray bytes = fullCsv();
    for (auto _ : state)
        benchmark::DoNotOptimize(readCsv(bytes).cells.rows.size());
}
BENCHMARK(readCsvCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Sizing the imported questions lays their text out, which needs Qt's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while the application is constructed, so the variable must be
    // set before this line. Offscreen lets the benchmark run without a display.
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
