#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Where a reader takes its bytes from: a file, or memory in tests and tools.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to capacity bytes and returns how many; 0 only at the end. Throws on a read error.
    virtual qsizetype readSome(char* buffer, qsizetype capacity) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(QByteArrayView bytes) : bytes_(bytes) {}
    qsizetype readSome(char* buffer, qsizetype capacity) override;

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};
