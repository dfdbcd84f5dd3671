#pragma once

#include "desktop/Desktop.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

// A desktop for measuring: a fixed work area, a program folder of its own with the four team
// pictures, the game's open dialog answered by chosen and no other dialog. A failure, or anything
// else the editor would ask or report, ends the run, since a figure measured past it would mean
// nothing; changes about to be lost are dropped.
class BenchDesktop : public Desktop {
public:
    BenchDesktop();
    ~BenchDesktop() override { installDesktop(previous_); }

    QTemporaryDir folder;
    std::optional<QString> chosen;

    // Writes a file below the program folder (creating folders) and gives its full path.
    QString write(const QString& relativePath, const QByteArray& content) const {
        const QString path = folder.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        return path;
    }

    QRect workArea() override { return {0, 0, 1280, 1040}; }
    QString programDir() override { return folder.path() + u'/'; }
    std::optional<QString> chooseFile(const QString&, const QString&, const QString&) override {
        return chosen;
    }
    std::optional<QString> chooseBaseToOpen(const QString&) override { return stop("open"); }
    std::optional<QString> chooseBaseToSave(const QString&, const SaveDialogMaker&) override {
        return stop("save");
    }
    std::optional<QString> chooseImage(const QString&) override { return stop("image"); }
    std::optional<QString> chooseTable(const QString&) override { return stop("table"); }
    std::optional<QString> chooseExportFile(const QString&, const QString&,
                                            const QString&) override {
        return stop("export");
    }
    std::optional<QColor> chooseColor(const QColor&) override {
        stop("colour");
        return std::nullopt;
    }
    std::optional<QString> askText(const QString&, const QString& question,
                                   const QString&) override {
        return stop(question);
    }
    std::optional<int> askNumber(const QString&, const QString& question, int, int, int) override {
        stop(question);
        return std::nullopt;
    }
    UnsavedChoice askUnsaved(const QString&, const QString&) override {
        return UnsavedChoice::Discard;
    }
    bool askYesNo(const QString&, const QString& question) override {
        stop(question);
        return false;
    }
    void showFailure(const QString& caption, const QString& text) override {
        stop(caption + QStringLiteral(": ") + text);
    }
    void showWarning(const QString&, const QString& text) override { stop(text); }
    void showMessage(const QString&, const QString&) override {}
    void showReport(const QString&, const QString&) override {}

private:
    static std::optional<QString> stop(const QString& what) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        std::exit(1);
    }

    Desktop* previous_ = nullptr;
};

// An uncompressed 24-bit Windows bitmap with a colour gradient, so that nothing about it is
// cheaper than a real picture.
inline QByteArray gradientBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

inline BenchDesktop::BenchDesktop() {
    for (int team = 1; team <= 4; ++team)
        write(QStringLiteral("pic/%1.bmp").arg(team), gradientBitmap(44, 44));
    previous_ = installDesktop(this);
}

// Russian text as Word writes it in RTF: \'hh escapes in a Cyrillic font, formatting runs in
// groups and now and then a small table, until the document has about targetSize bytes.
inline QByteArray cyrillicQuestionRtf(qsizetype targetSize) {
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

struct BaseShape {
    int topics = 100;
    int costs = 10;
    bool pictures = true;
};

// A question base of the given shape in the folder "base" of the desktop's program folder: a
// short RTF question per slot and, when asked, a small picture beside each. Gives its path.
inline QString writeBase(const BenchDesktop& desktop, const BaseShape& shape) {
    QByteArray base = QByteArray::number(shape.topics) + "\r\n";
    for (int row = 1; row <= shape.topics; ++row)
        base += "Тема " + QByteArray::number(row) + "\r\n";
    base += QByteArray::number(shape.costs) + "\r\n";
    for (int column = 1; column <= shape.costs; ++column)
        base += QByteArray::number(column * 10) + "\r\n";
    const QByteArray picture = gradientBitmap(120, 90);
    for (int row = 1; row <= shape.topics; ++row) {
        for (int column = 1; column <= shape.costs; ++column) {
            const QString name = QStringLiteral("q%1_%2").arg(row).arg(column);
            desktop.write(QStringLiteral("base/%1.rtf").arg(name),
                          "{\\rtf1\\ansi Question " + name.toLatin1() + "\\par}");
            if (shape.pictures)
                desktop.write(QStringLiteral("base/%1.bmp").arg(name), picture);
            base += name.toLatin1() + ".rtf\r\n" + QByteArray::number(column % 4 + 1) + "\r\n";
        }
    }
    return desktop.write(QStringLiteral("base/base.txt"), base);
}

// Runs the benchmarks registered in this program with its command line.
inline int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
