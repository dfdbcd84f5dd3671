#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// The tools' one way of writing to the user: text as UTF-8 bytes (Utf8Console makes a Windows
// console show them), flushed at once, so that what a tool writes to stdout and to stderr reaches
// a shared terminal in the order it was written.
inline void writeText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The text as a line of its own.
inline void print(std::FILE* stream, const QString& text) {
    writeText(stream, text + u'\n');
}
