#include "BenchSupport.h"

#include "question_base/model/BaseModel.h"
#include "spreadsheets/export/BaseExport.h"
#include "spreadsheets/export/CsvSheet.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// A full base as an import makes it: 100 topics by 10 costs, each question a sentence with its
// four answers apart, so that every question is split back into five cells.
BaseModel fullImportedBase() {
    SheetTable table{importHeader(), {}};
    for (int topic = 1; topic <= 100; ++topic)
        for (int cost = 1; cost <= 10; ++cost)
            table.rows.append(
                {QStringLiteral("Тема %1").arg(topic),
                 cost * 10,
                 QStringLiteral("Вопрос %1 темы %2: какой из ответов верный?").arg(cost).arg(topic),
                 {QStringLiteral("первый"), QStringLiteral("второй"), QStringLiteral("третий"),
                  QStringLiteral("четвёртый")},
                 cost % 4 + 1,
                 QString()});
    SpreadsheetImport imported = importSpreadsheet(csvSheet(table), QString());
    if (!imported.problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(describeImportProblem(imported.problems[0])));
        std::exit(1);
    }
    return std::move(imported.base);
}

void exportFullBaseToXlsx(benchmark::State& state) {
    const BaseModel base = fullImportedBase();
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("full.xlsx"));
    for (auto _ : state)
        exportSheet(base, sheet);
}
BENCHMARK(exportFullBaseToXlsx)->Unit(benchmark::kMillisecond);

void exportDemoBaseToPdf(benchmark::State& state) {
    const BaseModel demo =
        BaseModel::open(QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("demo.pdf"));
    for (auto _ : state)
        exportHostSheet(demo, QStringLiteral("demo"), pdf);
}
BENCHMARK(exportDemoBaseToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The host's sheet lays its text out in fonts, which need a QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
