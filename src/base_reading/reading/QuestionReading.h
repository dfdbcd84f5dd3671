#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The largest question text the game takes: far above any question with pictures of its own,
// far below what would stall the game or fill its memory.
constexpr qsizetype MaxQuestionTextSize = 16 * 1024 * 1024;

// Reads the bytes of the question text file at path. A file that cannot be read fails with the
// cannot-open message, one larger than MaxQuestionTextSize with "Failed to Load Stream".
QByteArray readQuestionBytes(const QString& path);

// The question file's text as the text area shows it, without its formatting: RTF read to plain
// text, anything else decoded as 8-bit text. Fails as readQuestionBytes does.
QString readQuestionText(const QString& path);
