#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QTextDocument;

// The largest question text the game takes: far above any question with pictures of its own,
// far below what would stall the game or fill its memory.
constexpr qsizetype MaxQuestionTextSize = 16 * 1024 * 1024;

// A question file as the text area shows it: an RTF document with its own formatting, or plain
// text for the area's own font.
struct QuestionContent {
    std::unique_ptr<QTextDocument> document; // null for plain text
    QString plainText;

    bool isRich() const { return document != nullptr; }
};

// The question bytes read into what the text area shows: RTF through the RTF reader, anything
// else decoded as 8-bit text.
QuestionContent questionContent(QByteArrayView bytes);

// Reads the question text file at path. A file that cannot be read fails with the cannot-open
// message, one larger than MaxQuestionTextSize with "Failed to Load Stream".
QuestionContent readQuestionFile(const QString& path);
