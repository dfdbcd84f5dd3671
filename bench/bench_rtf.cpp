/*
 * Times rtf::read turning one in-memory Cyrillic RTF buffer, built once before the loop, into a
 * fresh QTextDocument on each iteration.
 */
#include "BenchSupport.h"

#include "rtf/document/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

void readCyrillicRtf(benchmark::State& state) {
    const QByteArray rtf = cyrillicQuestionRtf(1024 * 1024);
    for (auto _ : state) {
        QTextDocument document;
        rtf::read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    // Throughput is counted in RTF input bytes, not in characters of text.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(readCyrillicRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
