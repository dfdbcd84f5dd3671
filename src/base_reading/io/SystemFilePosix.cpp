/*
 * Implements the SystemFile calls on POSIX descriptors. Paths are first encoded into the bytes the
 * file system expects, and a failed call leaves its reason in errno, which the caller must read
 * before calling anything else. Opening, creating, reading and writing files share one retry loop
 * for calls a signal interrupts.
 */
#include "base_reading/io/SystemFile.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SystemFile {

namespace {

QByteArray nameOf(const QString& path) {
    return QFile::encodeName(path);
}

// The result type follows the call, so int descriptors and wider byte counts both pass through
// unchanged.
template <typename Call> auto retried(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

int openToRead(const QString& path) {
    const QByteArray name = nameOf(path);
    const int descriptor = retried([&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC); });
    if (descriptor < 0)
        return -1;
    struct stat status {};
    // Opening a folder read-only succeeds on POSIX, so it has to be refused here. Asking the
    // descriptor rather than the path examines the very entry that was opened.
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        // Set after the close, which may change errno itself.
        errno = EISDIR;
        return -1;
    }
    return descriptor;
}

// O_EXCL makes the check for a taken name and the creation one step, so an existing file is never
// opened or truncated.
int createNew(const QString& path) {
    const QByteArray name = nameOf(path);
    // Made with the mode every new file gets, so the user's umask decides as for any document.
    return retried(
        [&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
}

qsizetype readSome(int descriptor, char* buffer, qsizetype capacity) {
    return retried([&] { return ::read(descriptor, buffer, size_t(capacity)); });
}

// The count may be smaller than size, and the caller has to write the rest.
qsizetype writeSome(int descriptor, const char* data, qsizetype size) {
    return retried([&] { return ::write(descriptor, data, size_t(size)); });
}

qint64 sizeOf(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? qint64(status.st_size) : -1;
}

int flushToDisk(int descriptor) {
    return ::fsync(descriptor);
}

int close(int descriptor) {
    return ::close(descriptor);
}

int replace(const QString& from, const QString& to) {
    return ::rename(nameOf(from).constData(), nameOf(to).constData());
}

// A rename survives a power loss only once the folder holding the new name is flushed as well.
int flushFolder(const QString& path) {
    const int folder = ::open(nameOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    if (::fsync(folder) != 0) {
        // Keeps the reason of the failed flush, which the close could overwrite.
        const int error = errno;
        ::close(folder);
        errno = error;
        return -1;
    }
    return ::close(folder);
}

int makeFolder(const QString& path) {
    return ::mkdir(nameOf(path).constData(), 0777);
}

int removeFile(const QString& path) {
    return ::unlink(nameOf(path).constData());
}

int removeEmptyFolder(const QString& path) {
    return ::rmdir(nameOf(path).constData());
}

QList<FolderEntry> listFolder(const QString& path) {
    QList<FolderEntry> entries;
    DIR* const folder = ::opendir(nameOf(path).constData());
    if (!folder)
        return entries;
    while (const dirent* const entry = ::readdir(folder)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        // Symbolic links, and entries on file systems that do not report a type, come out as
        // Unknown, which makes NamedFileLookup ask the disk.
        entries.append({name, entry->d_type == DT_REG   ? EntryKind::File
                              : entry->d_type == DT_DIR ? EntryKind::Folder
                                                        : EntryKind::Unknown});
    }
    ::closedir(folder);
    return entries;
}

} // namespace SystemFile
