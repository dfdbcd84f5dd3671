#pragma once

#include "base_reading/reading/QuestionReading.h"

#include <QString>

#include <memory>

class QTextDocument;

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

// Reads the question text file at path into what the text area shows; fails as
// readQuestionBytes does.
QuestionContent readQuestionFile(const QString& path);
