#include "BenchSupport.h"

#include "question_base/model/BaseModel.h"
#include "rtf/write/RtfWriter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype QuestionSize = 10 * 1024;

// A full base: 100 topics by 10 costs, every question a different RTF document of about 10 KB.
class FullBase {
public:
    FullBase() {
        const QByteArray body = cyrillicQuestionRtf(QuestionSize);
        const qsizetype firstParagraph = body.indexOf("\\pard");
        QByteArray base = "100\r\n";
        for (int row = 1; row <= 100; ++row)
            base += "Тема " + QByteArray::number(row) + "\r\n";
        base += "10\r\n";
        for (int column = 1; column <= 10; ++column)
            base += QByteArray::number(column * 10) + "\r\n";
        for (int row = 1; row <= 100; ++row) {
            for (int column = 1; column <= 10; ++column) {
                const QByteArray name =
                    "q" + QByteArray::number(row) + "_" + QByteArray::number(column) + ".rtf";
                QByteArray question = body;
                question.insert(firstParagraph, "\\pard " + name + "\\par\n");
                desktop.write(QStringLiteral("base/") + QString::fromLatin1(name), question);
                base += name + "\r\n" + QByteArray::number(column % 4 + 1) + "\r\n";
            }
        }
        path = desktop.write(QStringLiteral("base/base.txt"), base);
    }

    BenchDesktop desktop;
    QString path;
};

const FullBase& fullBase() {
    static const FullBase base;
    return base;
}

void openFullBase(benchmark::State& state) {
    const QString path = fullBase().path;
    for (auto _ : state) {
        const BaseModel model = BaseModel::open(path);
        benchmark::DoNotOptimize(model.topicCount());
    }
}
BENCHMARK(openFullBase)->Unit(benchmark::kMillisecond);

// Every file new: the first save into an empty folder.
void saveFullBaseAnew(benchmark::State& state) {
    BaseModel model = BaseModel::open(fullBase().path);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        model.save(folder->filePath(QStringLiteral("base.txt")),
                   [](const QString&) { return true; });
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(saveFullBaseAnew)->Unit(benchmark::kMillisecond);

// The same base saved again in its place: every question file is already there.
void saveFullBaseAgain(benchmark::State& state) {
    BaseModel model = BaseModel::open(fullBase().path);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("base.txt"));
    model.save(path);
    for (auto _ : state)
        model.save(path);
}
BENCHMARK(saveFullBaseAgain)->Unit(benchmark::kMillisecond);

// The RTF writer's share of a save: every question of the base written as RTF.
void writeFullBaseRtf(benchmark::State& state) {
    const BaseModel model = BaseModel::open(fullBase().path);
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int row = 1; row <= model.topicCount(); ++row)
            for (int column = 1; column <= model.costCount(); ++column)
                bytes += rtf::write(*model.question(row, column).text).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(writeFullBaseRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Opening and saving a base need no display and no fonts; only sizing imported questions does.
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
