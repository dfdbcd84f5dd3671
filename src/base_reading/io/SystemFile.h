#pragma once

#include <QList>
#include <QString>

// The few system calls that reading and saving make, one implementation per platform. Each
// works on the bytes as they are (no text mode), hands out descriptors that child processes do
// not inherit, and takes names as Qt holds them, so that any name the system allows can be
// opened. A failure returns -1 (or false) and leaves the reason in errno.
namespace SystemFile {

// Opens an existing file to read; a folder fails with EISDIR.
int openToRead(const QString& path);
// Makes a new file to write, failing with EEXIST when the name is taken.
int createNew(const QString& path);
// Bytes read or written, -1 on failure; EINTR is retried inside.
qsizetype readSome(int descriptor, char* buffer, qsizetype capacity);
qsizetype writeSome(int descriptor, const char* data, qsizetype size);
// The file's size in bytes, -1 when it cannot be told.
qint64 sizeOf(int descriptor);
// Flushes a file's bytes from the system's cache to the disk.
int flushToDisk(int descriptor);
int close(int descriptor);

// Gives the file `from` the name `to`, replacing a file of that name in one step.
int replace(const QString& from, const QString& to);
// Flushes a folder's entries to the disk, where the system lets a program do so.
int flushFolder(const QString& path);
int makeFolder(const QString& path);
int removeFile(const QString& path);
int removeEmptyFolder(const QString& path);

// Owns a descriptor and closes it on every way out; a close that fails there changes nothing the
// caller is told. close() is the one whose result counts: on some file systems it is where a
// write's failure shows.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            SystemFile::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    int close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return SystemFile::close(descriptor);
    }

private:
    int descriptor_;
};

enum class EntryKind { File, Folder, Unknown };
struct FolderEntry {
    QString name;
    EntryKind kind;
};
// Every entry of a folder but "." and "..", as the system gives them, without a look at each;
// empty when the folder cannot be read.
QList<FolderEntry> listFolder(const QString& path);

} // namespace SystemFile
