/*
 * Runs xdotool as a child process for input and window queries, and grabs the screen through Qt
 * for what the programs show. The window functions parse the text that xdotool prints, so a run
 * that yields nothing reaches callers as an empty list, title or rectangle. waitFor ties the two
 * sides together: a test acts, then polls a condition until the screen or the window list has
 * caught up.
 */
#include "XDriver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(DriverTimeout)) {
        process.kill();
        process.waitForFinished();
        qWarning("xdotool %s did not finish", qPrintable(arguments.join(u' ')));
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void click(QPoint at) {
    // Both commands go in one run, and --sync holds the click back until the pointer has moved.
    xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QImage screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

bool waitFor(const std::function<bool()>& condition, const char* what) {
    QElapsedTimer timer;
    timer.start();
    // The limit is checked only between polls, so a slow condition can overrun it.
    while (timer.elapsed() < DriverTimeout) {
        if (condition())
            return true;
        QTest::qWait(100);
    }
    const QString file =
        QStringLiteral("e2e-failed-%1.png").arg(QString::fromLatin1(what).replace(u' ', u'-'));
    screenshot().save(file);
    qWarning("gave up waiting for %s; the screen is in %s", what,
             qPrintable(QFileInfo(file).absoluteFilePath()));
    return false;
}

QStringList windowsOf(qint64 pid) {
    // Without SkipEmptyParts, empty output would split into one empty id and count as a window.
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split(u'\n', Qt::SkipEmptyParts);
}

QString windowName(const QString& window) {
    return xdotool({"getwindowname", window});
}

QRect geometryOf(const QString& window) {
    QRect geometry;
    // Lines are NAME=value; other names are ignored. Moving keeps the size and resizing keeps the
    // corner, so their order does not matter.
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split(u'\n')) {
        const QString name = line.section(u'=', 0, 0);
        const int value = line.section(u'=', 1).toInt();
        if (name == QLatin1String("X"))
            geometry.moveLeft(value);
        else if (name == QLatin1String("Y"))
            geometry.moveTop(value);
        else if (name == QLatin1String("WIDTH"))
            geometry.setWidth(value);
        else if (name == QLatin1String("HEIGHT"))
            geometry.setHeight(value);
    }
    return geometry;
}

QString programUnderTest(const char* variable, const QString& built) {
    const QByteArray chosen = qgetenv(variable);
    return chosen.isEmpty() ? built : QString::fromLocal8Bit(chosen);
}

namespace {

QString launcher() {
    return qEnvironmentVariable("ZORVANDEL_E2E_LAUNCHER");
}

} // namespace

void startProgram(QProcess& process, const QString& program) {
    if (launcher().isEmpty())
        process.start(program, {});
    else
        process.start(launcher(), {program});
}

QString typedPath(const QString& path) {
    if (QFileInfo(launcher()).fileName() != QLatin1String("wine"))
        return path;
    // For example, /tmp/base/demo.txt becomes Z:\tmp\base\demo.txt.
    return QStringLiteral("Z:") + QString(path).replace(u'/', u'\\');
}
