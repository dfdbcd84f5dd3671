#pragma once

#include "base_reading/io/ByteSource.h"

#include <QByteArray>
#include <QString>

// A file open for reading, closed when this goes out of scope on every path.
// Opening fails with the text-input error for the system's reason (FileInputError).
class InputFile : public ByteSource {
public:
    explicit InputFile(const QString& path);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    qsizetype readSome(char* buffer, qsizetype capacity) override;

private:
    int descriptor_ = -1;
};

// The text-input code for a system error number met while opening or reading path.
int fileInputCodeFor(int systemError, const QString& path);

// The content of a file that a picture or a question text comes from. A file that cannot be
// opened or read fails with the cannot-open message naming its full path and the reason. A file
// longer than maxSize bytes (or one that never ends, such as a device) gives only its first
// maxSize + 1 bytes: enough for the caller to refuse it without the memory
// and the time that reading it all would take.
QByteArray readFileUpTo(const QString& path, qsizetype maxSize);
