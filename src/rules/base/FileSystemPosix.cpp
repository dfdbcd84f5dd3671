#include "rules/base/FileSystem.h"

#include "rules_core/io/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

const QString PartMarker = QStringLiteral(".part-");

QString reasonFor(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("нет места на диске");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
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

[[noreturn]] void fail(const QString& path, int error) {
    throw WriteError(QDir::toNativeSeparators(path), reasonFor(error));
}

// Closes the descriptor on every way out; a close that fails on the way out of a failure
// changes nothing the caller is told.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // The close whose result counts: on some file systems it is where a write's failure shows.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(path, errno);
        }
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
    QString suffix;
    for (int k = 0; k < 6; ++k)
        suffix += QLatin1Char(Characters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

} // namespace

void writeFileDurably(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    const QString prefix =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + PartMarker;
    QByteArray temporary;
    int fd = -1;
    // Made with the mode every new file gets, so the user's umask decides as for any document.
    while (fd < 0) {
        temporary = QFile::encodeName(prefix + randomSuffix());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            fail(path, errno);
    }
    Descriptor file(fd);
    try {
        writeAll(file.get(), bytes, path);
        if (::fsync(file.get()) != 0 || file.close() != 0)
            fail(path, errno);
        if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
            fail(path, errno);
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
}

bool isUnfinishedWrite(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.part-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

bool isUnfinishedWriteOf(const QString& fileName, const QString& finalName) {
    return isUnfinishedWrite(fileName) && fileName.chopped(6) == u'.' + finalName + PartMarker;
}

void syncFolder(const QString& path) {
    Descriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0 || folder.close() != 0)
        fail(path, errno);
}

void makeFolders(const QString& path, QStringList& made) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString folder = clean; !QFileInfo::exists(folder) && folder != QDir::rootPath();
         folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
            made.append(folder);
        else if (errno != EEXIST) // another program may make it at the same time
            fail(folder, errno);
    }
    if (!QFileInfo(clean).isDir())
        fail(clean, QFileInfo::exists(clean) ? ENOTDIR : ENOENT);
}

void removeFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        fail(path, errno);
}

void removeFolderIfEmpty(const QString& path) {
    // ENOTEMPTY and EEXIST mean the folder holds something that is not ours to take.
    ::rmdir(QFile::encodeName(path).constData());
}
