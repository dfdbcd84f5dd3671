// The RTF reader and unrtf on the same megabyte of Cyrillic RTF on disk, each from the file to
// its text, so that the two figures compare in one run.
#include "BenchSupport.h"

#include "base_reading/io/InputFile.h"
#include "question_base/question/QuestionFile.h"
#include "rtf/document/RtfReader.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QString documentPath;

void rtfReaderFromFile(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray bytes = readFileUpTo(documentPath, MaxQuestionTextSize);
        QTextDocument document;
        rtf::read(bytes, document);
        benchmark::DoNotOptimize(document.toPlainText().size());
    }
}
BENCHMARK(rtfReaderFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void unrtfText(benchmark::State& state) {
    for (auto _ : state) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), documentPath});
        if (!unrtf.waitForFinished(-1) || unrtf.exitCode() != 0) {
            state.SkipWithError("unrtf did not run");
            return;
        }
        benchmark::DoNotOptimize(unrtf.readAllStandardOutput().size());
    }
}
BENCHMARK(unrtfText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const BenchDesktop files;
    documentPath = files.write(QStringLiteral("cyrillic.rtf"), cyrillicQuestionRtf(1024 * 1024));
    return runBenchmarks(argc, argv);
}
