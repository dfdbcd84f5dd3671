/*
 * Puts the files a test needs on disk, including folders, links and files that fail to read.
 * BaseFolder::write() chooses by the content's marker and hands plain content to writeTestFile()
 * and unreadable files to makeUnreadable(). Setup that cannot be done mostly ends the run through
 * qFatal.
 */
#include "fakes/TestFiles.h"

#include "rtf_core/Windows1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString writeTestFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture %s", qPrintable(path));
    file.write(content);
    return path;
}

// Through the project's own table: Qt has no Windows-1251 codec where it is built without ICU,
// as for Windows.
QByteArray windows1251(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        // A negative result means the character has no byte in the code page, and "?" stands in
        // for it.
        const int byte = rtf::windows1251Byte(c.unicode());
        bytes.append(char(byte >= 0 ? byte : '?'));
    }
    return bytes;
}

std::shared_ptr<void> makeUnreadable(const QString& path) {
#ifdef Q_OS_WIN
    // The file must exist first, since OPEN_EXISTING creates nothing. Share mode 0 below then
    // refuses other opens until the handle is closed.
    writeTestFile(path, "held");
    const HANDLE file =
        ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                      GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        qFatal("cannot hold %s", qPrintable(path));
    return std::shared_ptr<void>(file, [](HANDLE held) { ::CloseHandle(held); });
#else
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opening this link works, but reading from offset 0 fails, as no memory is mapped there.
    // Nothing has to be held, so the result is null.
    if (!QFile::link(QStringLiteral("/proc/self/mem"), path))
        qFatal("cannot link %s", qPrintable(path));
    return nullptr;
#endif
}

QString BaseFolder::write(const QString& name, const QByteArray& content) const {
    const QString target = path(name);
    if (content == "@dir") {
        QDir().mkpath(target);
    } else if (content == "@unreadable") {
        // The hold lasts as long as the BaseFolder. held_ is declared after dir and so is
        // destroyed first, which closes the file before the folder is removed.
        held_.push_back(makeUnreadable(target));
    } else if (content.startsWith("@link:")) {
        // The target is what follows the 6 characters of "@link:".
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::link(QString::fromUtf8(content.mid(6)), target);
    } else {
        writeTestFile(target, content);
    }
    return target;
}
