#include "base_reading/io/SystemFile.h"

#include "base_reading/io/HeldFiles.h"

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
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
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

// Whether a replace or a removal of path failed because another program holds the file, which it
// lets go by itself. Besides the sharing and lock violations, Windows answers access denied when
// another program opened the file without letting others delete it (a replace onto it), and for a
// file whose deletion waits for the last program to close it. A read-only file, a folder and a
// file the user may not change get the same answer; the first two are told by their attributes,
// while a file denied by its permissions is rare among a user's own documents, and after the wait
// it too is reported as held: naming the file and another program sends the user to the likelier
// cause, where «нет прав» would send them to look at permissions that are fine.
bool isHeld(const QString& path, DWORD error) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return true;
    if (error != ERROR_ACCESS_DENIED)
        return false;
    const DWORD attributes = ::GetFileAttributesW(nameOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ::GetLastError() == ERROR_ACCESS_DENIED; // a deletion still pending
    return !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

// Runs a replace or a removal of path, again after growing pauses while another program holds the
// file. An attempt that succeeds returns at once: the normal path makes the one call it always
// made. After the last failure errno is EBUSY for a held file, otherwise the failure's own reason.
template <typename Call> int whileHeld(const QString& path, Call call) {
    for (int failures = 1;; ++failures) {
        if (call())
            return 0;
        const DWORD error = ::GetLastError();
        const bool held = isHeld(path, error);
        const int pause = held ? HeldFiles::pauseAfter(failures) : 0;
        if (pause == 0) {
            errno = held ? EBUSY : errnoOf(error);
            return -1;
        }
        ::Sleep(DWORD(pause));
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
    const std::wstring source = nameOf(from);
    const std::wstring target = nameOf(to);
    // Write-through: the call returns once the new name is on the disk.
    return whileHeld(to, [&] {
        return ::MoveFileExW(source.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    });
}

int flushFolder(const QString&) {
    // A program cannot flush a folder on Windows; the replace above writes its entry through.
    return 0;
}

int makeFolder(const QString& path) {
    return ::_wmkdir(nameOf(path).c_str());
}

int removeFile(const QString& path) {
    const std::wstring name = nameOf(path);
    return whileHeld(path, [&] { return ::DeleteFileW(name.c_str()) != FALSE; });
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
