#include "rtf/RtfReader.h"

#include <QGuiApplication>
#include <QStringEncoder>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// A question base's worth of Russian text as Word writes it: \'hh escapes in a Cyrillic font,
// formatting runs in groups, and now and then a small table.
QByteArray cyrillicRtf(qsizetype targetSize) {
    const QString sentence = QStringLiteral(
        "Какой город является столицей Российской Федерации и стоит на реке Москве? ");
    QStringEncoder encoder("windows-1251");
    const QByteArray encoded = encoder.encode(sentence);
    QByteArray escaped;
    for (char c : encoded) {
        if (uchar(c) < 0x80) {
            escaped += c;
        } else {
            escaped += "\\'";
            escaped += QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        }
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times "
                     "New Roman;}{\\f1\\fswiss\\fcharset204 Arial;}}{\\colortbl;\\red192\\green0"
                     "\\blue0;}\n";
    for (int paragraph = 0; rtf.size() < targetSize; ++paragraph) {
        rtf += "\\pard\\plain\\ql\\li0\\sa120\\f0\\fs24 " + escaped;
        rtf += "{\\b\\cf1 " + escaped + "}{\\i\\f1 " + escaped + "}\\par\n";
        if (paragraph % 50 == 49)
            rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + escaped + "\\cell " + escaped +
                   "\\cell\\row\\pard\n";
    }
    rtf += "}";
    return rtf;
}

void readCyrillicRtf(benchmark::State& state) {
    const QByteArray rtf = cyrillicRtf(1024 * 1024);
    for (auto _ : state) {
        QTextDocument document;
        rtf::read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(readCyrillicRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
