/*
 * Reads files through SystemFile descriptors in two ways that differ in how they report a failure.
 * InputFile hands out bytes piece by piece and turns a system error into a FileInputError code,
 * while readFileUpTo gathers the content into one buffer and throws CannotOpenError with the
 * system's own text. Both copy errno into a local right after the failing call, before another
 * call can overwrite it.
 */
#include "base_reading/io/InputFile.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/SystemFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

int openForReading(const QString& path, int& systemError) {
    const int descriptor = SystemFile::openToRead(path);
    if (descriptor < 0)
        systemError = errno;
    return descriptor;
}

qsizetype readFrom(int descriptor, char* buffer, qsizetype capacity, int& systemError) {
    const qsizetype count = SystemFile::readSome(descriptor, buffer, capacity);
    if (count < 0)
        systemError = errno;
    return count;
}

QString systemReason(int systemError) {
    return QString::fromLocal8Bit(std::strerror(systemError));
}

} // namespace

int fileInputCodeFor(int systemError, const QString& path) {
    switch (systemError) {
    case ENOENT:
        // The same system error covers a missing file and a missing folder on the way to it.
        return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileInputError::FileNotFound
                                                                 : FileInputError::InvalidFilename;
    case ENOTDIR:
    case ENAMETOOLONG:
        return FileInputError::InvalidFilename;
    case EMFILE:
    case ENFILE:
        return FileInputError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
        return FileInputError::AccessDenied;
    // Other errors keep the system's own number as their code.
    default:
        return systemError;
    }
}

InputFile::InputFile(const QString& path) {
    int systemError = 0;
    descriptor_ = openForReading(path, systemError);
    // Throwing here means the destructor does not run, so it gets only a descriptor that was
    // opened.
    if (descriptor_ < 0)
        throw FileInputError(fileInputCodeFor(systemError, path));
}

InputFile::~InputFile() {
    SystemFile::close(descriptor_);
}

qsizetype InputFile::readSome(char* buffer, qsizetype capacity) {
    int systemError = 0;
    const qsizetype count = readFrom(descriptor_, buffer, capacity, systemError);
    // The path is consulted only for ENOENT, a failure of opening by name, so a read passes none.
    if (count < 0)
        throw FileInputError(fileInputCodeFor(systemError, QString()));
    return count;
}

QByteArray readFileUpTo(const QString& path, qsizetype maxSize) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    int systemError = 0;
    const int opened = openForReading(path, systemError);
    if (opened < 0)
        throw CannotOpenError(fullPath, systemReason(systemError));
    // Owns the descriptor from here on, so a throw from the loop closes it too.
    const SystemFile::Descriptor descriptor(opened);

    const qsizetype wanted = maxSize + 1;
    QByteArray content;
    // One byte beyond the file's size, so that the read which finds its end needs no new buffer.
    if (const qint64 size = SystemFile::sizeOf(descriptor.get()); size > 0)
        content.reserve(qsizetype(std::min<qint64>(size + 1, wanted)));
    constexpr qsizetype ChunkSize = 64 * 1024;
    // A short read does not end the loop; only a count of 0 or reaching the limit does. With
    // maxSize 99, an endless source stops at 100 bytes.
    while (content.size() < wanted) {
        const qsizetype used = content.size();
        const qsizetype room = content.capacity() - used;
        // Asking for no more than the spare capacity keeps the resize from reallocating; once the
        // buffer is full, it grows by up to a chunk.
        const qsizetype chunk = std::min({ChunkSize, wanted - used, room > 0 ? room : ChunkSize});
        content.resize(used + chunk);
        const qsizetype count =
            readFrom(descriptor.get(), content.data() + used, chunk, systemError);
        if (count < 0)
            throw CannotOpenError(fullPath, systemReason(systemError));
        // Drops the part of the chunk the read left unfilled, so the next bytes follow directly
        // and the result carries no padding.
        content.resize(used + count);
        if (count == 0)
            break;
    }
    return content;
}
