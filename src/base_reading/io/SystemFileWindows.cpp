#include "base_reading/io/SystemFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <windows.h>

namespace SystemFile {

namespace {

// The wide calls: the narrow ones go through the ANSI code page, which cannot name every file.
std::wstring nameOf(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The C runtime's calls take an int's worth of bytes at most.
unsigned int chunkOf(qsizetype size) {
    return unsigned(std::min<qsizetype>(size, INT_MAX));
}

// The errno of a failed Windows call, for the few reasons a user is told apart.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    default:
        return EIO;
    }
}

} // namespace

int openToRead(const QString& path) {
    const int descriptor = ::_wopen(nameOf(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses to open a folder as a file with the same error as a file it may not read.
    if (descriptor < 0 && errno == EACCES && QFileInfo(path).isDir())
        errno = EISDIR;
    return descriptor;
}

int createNew(const QString& path) {
    return ::_wopen(nameOf(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

qsizetype readSome(int descriptor, char* buffer, qsizetype capacity) {
    return ::_read(descriptor, buffer, chunkOf(capacity));
}

qsizetype writeSome(int descriptor, const char* data, qsizetype size) {
    return ::_write(descriptor, data, chunkOf(size));
}

qint64 sizeOf(int descriptor) {
    struct _stat64 status {};
    return ::_fstat64(descriptor, &status) == 0 ? qint64(status.st_size) : -1;
}

int flushToDisk(int descriptor) {
    return ::_commit(descriptor);
}

int close(int descriptor) {
    return ::_close(descriptor);
}

int replace(const QString& from, const QString& to) {
    // Write-through: the call returns once the new name is on the disk.
    if (::MoveFileExW(nameOf(from).c_str(), nameOf(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = errnoOf(::GetLastError());
    return -1;
}

int flushFolder(const QString&) {
    // A program cannot flush a folder on Windows; the replace above writes its entry through.
    return 0;
}

int makeFolder(const QString& path) {
    return ::_wmkdir(nameOf(path).c_str());
}

int removeFile(const QString& path) {
    return ::_wunlink(nameOf(path).c_str());
}

int removeEmptyFolder(const QString& path) {
    return ::_wrmdir(nameOf(path).c_str());
}

QList<FolderEntry> listFolder(const QString& path) {
    QList<FolderEntry> entries;
    const QString pattern = (path.isEmpty() ? QStringLiteral(".") : path) + QStringLiteral("/*");
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW(nameOf(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name == u"." || name == u"..")
            continue;
        // A link's own attributes say nothing of what it points to.
        const DWORD attributes = found.dwFileAttributes;
        entries.append({name, (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? EntryKind::Unknown
                              : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? EntryKind::Folder
                                                                          : EntryKind::File});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return entries;
}

} // namespace SystemFile
