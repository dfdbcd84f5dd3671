/*
 * Makes a disk fill up or refuse writes for real, and records a folder's content for comparison.
 * SmallDisk mounts a tmpfs on a temporary folder, and leaveFree grows or trims one ballast file
 * there until the wanted space remains. pagesFor counts in the same pages, so its result times
 * SmallDisk::Page is an amount to pass to leaveFree. snapshot passes over the ballast, so filling
 * the disk does not show as a change.
 */
#include "fakes/DiskFaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
const char BallastName[] = ".ballast";

} // namespace

SmallDisk::SmallDisk(qint64 bytes) {
    QTemporaryDir place;
    // place goes at the end of this constructor and would take the folder with it; the destructor
    // removes the folder instead.
    place.setAutoRemove(false);
    path_ = place.path();
    // Other users reach it too, for the tests that run as nobody.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                     QFile::ExeGroup);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0,
                       options.constData()) == 0;
    if (!mounted_)
        whyNot_ = QStringLiteral("a small disk needs a tmpfs of its own, and mounting one was "
                                 "refused (%1): run as root")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk() {
    // Unmounted first, so that what is removed below is the bare mount point. MNT_DETACH detaches
    // the disk even while a file on it is open.
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    QDir(path_).removeRecursively();
}

qint64 SmallDisk::freeBytes() const {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(path_).constData(), &disk) != 0)
        qFatal("cannot read the free space of %s", qPrintable(path_));
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

void SmallDisk::leaveFree(qint64 bytes) {
    QFile ballast(QDir(path_).filePath(QString::fromLatin1(BallastName)));
    if (!ballast.open(QIODevice::ReadWrite))
        qFatal("cannot write ballast on %s", qPrintable(path_));
    // The ballast's present size counts as room, since it can shrink. With 40960 bytes free, no
    // ballast and 8192 wanted, size is 32768; asking for 0 next gives 32768 + 8192 - 0 = 40960.
    const qint64 size = ballast.size() + freeBytes() - bytes;
    if (size < 0)
        qFatal("the disk cannot have %lld bytes free", bytes);
    // Written, not only sized: a tmpfs gives pages to what is written.
    ballast.resize(std::min(size, ballast.size()));
    ballast.seek(ballast.size());
    ballast.write(QByteArray(size - ballast.size(), 'x'));
    // Closing flushes QFile's buffer, so the check below sees the last bytes too.
    ballast.close();
    if (freeBytes() != bytes)
        qFatal("ballast left %lld bytes free, not %lld", freeBytes(), bytes);
}

qint64 pagesFor(const QList<qint64>& fileSizes) {
    qint64 pages = 0;
    // Each file is rounded up by itself: 0 bytes take 0 pages, 4096 take 1 and 4097 take 2.
    for (qint64 size : fileSizes)
        pages += (size + SmallDisk::Page - 1) / SmallDisk::Page;
    return pages;
}

WithoutWriteAccess::WithoutWriteAccess(const QString& folder)
    : folder_(folder), wasRoot_(::geteuid() == 0) {
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (wasRoot_ && ::seteuid(Nobody) != 0)
        qFatal("cannot become nobody: %s", std::strerror(errno));
}

WithoutWriteAccess::~WithoutWriteAccess() {
    // Root comes back before the permissions do, as nobody may not change a folder it does not
    // own. Only the effective user was switched, which is why the way back is open.
    if (wasRoot_ && ::seteuid(0) != 0)
        qFatal("cannot become root again: %s", std::strerror(errno));
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::ExeOther);
}

QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile file(path);
        const QString name = QDir(folder).relativeFilePath(path);
        if (name == QLatin1String(BallastName))
            continue;
        files.insert(name, entries.fileInfo().isDir()       ? QByteArray("@dir")
                           : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                            : QByteArray("@unreadable"));
    }
    return files;
}
