/*
 * Opens and reads files through POSIX calls and turns system errors into exceptions. InputFile
 * holds a descriptor for its lifetime and throws FileInputError with a code chosen by
 * fileInputCodeFor, while readFileUpTo reads a file in one call and throws CannotOpenError with
 * the system's wording. Both rely on openForReading and readFrom, which retry calls interrupted by
 * a signal and hand errno back through a parameter.
 */
#include "rules_core/io/InputFile.h"

#include "rules_core/io/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives a descriptor the caller must close, or -1 with systemError set.
int openForReading(const QString& path, int& systemError) {
    const QByteArray encoded = QFile::encodeName(path);
    int descriptor;
    do {
        descriptor = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        systemError = errno;
        return -1;
    }
    // A folder can be opened read-only and would fail only at the first read, so it is turned away
    // here as an opening error.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        systemError = EISDIR;
        return -1;
    }
    return descriptor;
}

// Gives the bytes read, 0 at the end of the file, or -1 with systemError set. A read may bring
// less than capacity, so a caller wanting more has to call again.
qsizetype readFrom(int descriptor, char* buffer, qsizetype capacity, int& systemError) {
    ssize_t count;
    do {
        count = ::read(descriptor, buffer, size_t(capacity));
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        systemError = errno;
    return count;
}

// Closes the descriptor on every way out of readFileUpTo, exceptions included. Copies are
// forbidden because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { ::close(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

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
    default:
        // An error without a code of its own goes back as the system's number.
        return systemError;
    }
}

InputFile::InputFile(const QString& path) {
    int systemError = 0;
    descriptor_ = openForReading(path, systemError);
    // The destructor does not run after a throw from here, and there is no open descriptor to
    // close.
    if (descriptor_ < 0)
        throw FileInputError(fileInputCodeFor(systemError, path));
}

InputFile::~InputFile() {
    ::close(descriptor_);
}

qsizetype InputFile::readSome(char* buffer, qsizetype capacity) {
    int systemError = 0;
    const qsizetype count = readFrom(descriptor_, buffer, capacity, systemError);
    // Only ENOENT looks at the path, and that is an error of opening, not of reading, so an empty
    // one will do.
    if (count < 0)
        throw FileInputError(fileInputCodeFor(systemError, QString()));
    return count;
}

QByteArray readFileUpTo(const QString& path, qsizetype maxSize) {
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    int systemError = 0;
    const int opened = openForReading(path, systemError);
    if (opened < 0)
        throw CannotOpenError(fullPath, systemReason(systemError));
    const Descriptor descriptor(opened);

    // One byte over the limit lets the caller recognise a larger file by its size: with a limit of
    // 100, a file of 5000 bytes gives 101.
    const qsizetype wanted = maxSize + 1;
    QByteArray content;
    struct stat status {};
    // One byte beyond the file's size, so that the read which finds its end needs no new buffer.
    if (::fstat(descriptor.get(), &status) == 0 && status.st_size > 0)
        content.reserve(qsizetype(std::min<qint64>(status.st_size + 1, wanted)));
    constexpr qsizetype ChunkSize = 64 * 1024;
    while (content.size() < wanted) {
        const qsizetype used = content.size();
        const qsizetype room = content.capacity() - used;
        // Reserved room is used up before the buffer grows. With 11 bytes reserved for a 10-byte
        // file, the first read asks for 11 and gets 10, and the second asks for 1 and finds the
        // end.
        const qsizetype chunk = std::min({ChunkSize, wanted - used, room > 0 ? room : ChunkSize});
        content.resize(used + chunk);
        const qsizetype count =
            readFrom(descriptor.get(), content.data() + used, chunk, systemError);
        if (count < 0)
            throw CannotOpenError(fullPath, systemReason(systemError));
        // Cuts off the part of the chunk the read did not fill, which is all of it at the end of
        // the file.
        content.resize(used + count);
        if (count == 0)
            break;
    }
    return content;
}
