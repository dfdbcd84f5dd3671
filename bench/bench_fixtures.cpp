// Writes the files that scripts/bench hands to whole programs: the Cyrillic RTF documents of 1 and
// 2 MB, and a base of one question. Usage: bench_fixtures FOLDER
#include "BenchSupport.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_fixtures FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto write = [&](const QString& name, const QByteArray& content) {
        const QString path = folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    };
    write(QStringLiteral("cyrillic-1mb.rtf"), cyrillicQuestionRtf(1024 * 1024));
    write(QStringLiteral("cyrillic-2mb.rtf"), cyrillicQuestionRtf(2 * 1024 * 1024));
    write(QStringLiteral("one/q.rtf"), "{\\rtf1\\ansi Question\\par}");
    write(QStringLiteral("one/base.txt"), "1\r\nTopic\r\n1\r\n10\r\nq.rtf\r\n2\r\n");
    return 0;
}
