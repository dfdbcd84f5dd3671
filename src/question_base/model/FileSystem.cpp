/*
 * Carries out the disk operations of a save and turns failing system calls into WriteErrors with a
 * reason in Russian. A file is written under a dotted temporary name beside its target and then
 * renamed over it, and that name's form is how leftovers are recognised later. Folders must be
 * made before the files in them, and a folder is synced after its files have their names.
 */
#include "question_base/model/FileSystem.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/SystemFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The pattern in isUnfinishedWrite spells this marker out again. The two must change together, or
// leftovers of cut writes are no longer recognised.
const QString PartMarker = QStringLiteral(".part-");

} // namespace

QString fileFailureReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("нет места на диске");
#ifdef EDQUOT
    // Not every platform defines EDQUOT, so the case is compiled only where it exists.
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
#endif
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EBUSY:
        return QStringLiteral("файл занят другой программой");
    case EROFS:
        return QStringLiteral("диск только для чтения");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("такое имя файловая система не принимает");
    case ENOTDIR:
        return QStringLiteral("часть пути — файл, а не папка");
    case EISDIR:
        return QStringLiteral("это папка");
    case ENOENT:
        return QStringLiteral("папки нет");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    default:
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

namespace {

// The error comes in as a value read from errno at the call, before building the message can
// change errno.
[[noreturn]] void fail(const QString& path, int error,
                       WriteError::Step step = WriteError::Step::Write) {
    throw WriteError(path, fileFailureReason(error), step);
}

void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // One write may take fewer bytes than asked: if 60 of 100 are taken, the next round starts at
    // byte 60 with 40 left. Empty input skips the loop and leaves an empty file.
    while (left > 0) {
        const qsizetype written = SystemFile::writeSome(fd, data, left);
        if (written < 0)
            fail(path, errno);
        // A write that takes nothing and reports no error would never end.
        if (written == 0)
            fail(path, ENOSPC);
        data += written;
        left -= written;
    }
}

// Six letters or digits, as a temporary name's end.
QString randomSuffix() {
    static constexpr char Characters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 62 is 26 + 26 + 10 characters, which leaves out the array's closing null.
    QString suffix;
    for (int k = 0; k < 6; ++k)
        suffix += QLatin1Char(Characters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

} // namespace

void writeFileDurably(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // The temporary file lies in the target's own folder because a rename cannot move a file
    // across file systems. For base.txt the name is like .base.txt.part-aB3xY9.
    const QString prefix =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + PartMarker;
    QString temporary;
    int fd = -1;
    while (fd < 0) {
        temporary = prefix + randomSuffix();
        fd = SystemFile::createNew(temporary);
        // EEXIST means the name is taken, so another suffix is drawn. With any other error nothing
        // has been created yet, and there is nothing to remove.
        if (fd < 0 && errno != EEXIST)
            fail(path, errno);
    }
    SystemFile::Descriptor file(fd);
    try {
        writeAll(file.get(), bytes, path);
        // The first failing call ends the condition, so errno is still that call's. A failed close
        // counts as a failed write, since some file systems report a write error only then, and it
        // must be known before the old file is replaced.
        if (SystemFile::flushToDisk(file.get()) != 0 || file.close() != 0)
            fail(path, errno);
        if (SystemFile::replace(temporary, path) != 0)
            fail(path, errno);
    } catch (...) {
        // The result is ignored so that the caller gets the failure that stopped the write, not
        // one from this removal.
        SystemFile::removeFile(temporary);
        throw;
    }
}

bool isUnfinishedWrite(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.part-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

bool isUnfinishedWriteOf(const QString& fileName, const QString& finalName) {
    // The form is checked first, which guarantees the six characters to chop. For a.txt,
    // ".a.txt.part-Ab12Cd" is cut to ".a.txt.part-" and matches; a leftover of b.txt does not.
    return isUnfinishedWrite(fileName) && fileName.chopped(6) == u'.' + finalName + PartMarker;
}

void syncFolder(const QString& path) {
    if (SystemFile::flushFolder(path) != 0)
        fail(path, errno);
}

void makeFolders(const QString& path, QStringList& made) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // Climbs to the nearest folder that exists, putting parents in front so that each is made
    // before its child. If only /a exists, /a/b/c gives /a/b, then /a/b/c.
    for (QString folder = clean; !QFileInfo::exists(folder) && folder != QDir::rootPath();
         folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    for (const QString& folder : missing) {
        if (SystemFile::makeFolder(folder) == 0)
            made.append(folder);
        else if (errno != EEXIST) // another program may make it at the same time
            fail(folder, errno);
    }
    // EEXIST may also have meant a plain file of that name, and a path that already existed never
    // entered the loop, so the result is checked here for both.
    if (!QFileInfo(clean).isDir())
        fail(clean, QFileInfo::exists(clean) ? ENOTDIR : ENOENT);
}

void removeFile(const QString& path) {
    if (SystemFile::removeFile(path) != 0 && errno != ENOENT)
        fail(path, errno, WriteError::Step::Removal);
}

void removeFolderIfEmpty(const QString& path) {
    // ENOTEMPTY and EEXIST mean the folder holds something that is not ours to take.
    SystemFile::removeEmptyFolder(path);
}
