#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Faults of the disk made for real, for tests of what a save leaves behind.

// A file system of its own, mounted for the test's life: a tmpfs of the given size, so that a
// disk fills up for real. Mounting needs root; without it, mounted() is false and whyNot() says
// why, for the test to skip with.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString whyNot() const { return whyNot_; }
    QString path() const { return path_; }

    static constexpr qint64 Page = 4096;
    qint64 freeBytes() const;
    // Fills the disk with a file of ballast until exactly `bytes` (whole pages) remain free.
    void leaveFree(qint64 bytes);

private:
    QString path_;
    bool mounted_ = false;
    QString whyNot_;
};

// The pages that files of these sizes take on a tmpfs.
qint64 pagesFor(const QList<qint64>& fileSizes);

// While it lives, the process may not write into folder: the folder is made read-only, and a
// process running as root, for whom that means nothing, runs as the user nobody.
class WithoutWriteAccess {
public:
    explicit WithoutWriteAccess(const QString& folder);
    ~WithoutWriteAccess();
    WithoutWriteAccess(const WithoutWriteAccess&) = delete;
    WithoutWriteAccess& operator=(const WithoutWriteAccess&) = delete;

private:
    QString folder_;
    bool wasRoot_;
};

// Every file and folder below folder with its content ("@dir" for a folder), so that a test can
// tell that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& folder);
