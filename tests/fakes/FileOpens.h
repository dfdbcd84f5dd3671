#pragma once

#include <QString>

// Counts the times a file is opened, as the system reports them (inotify), so that a test can
// tell how often the code under test read the file, whatever way it took to read it.
class FileOpens {
public:
    explicit FileOpens(const QString& file);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // False when the system would not watch the file.
    bool watching() const { return watch_ >= 0; }
    // The opens since this was made or last asked.
    int count();

private:
    int descriptor_ = -1;
    int watch_ = -1;
};
