#pragma once

#include "spreadsheets/export/SheetTable.h"

#include <QString>

#include <array>

class QTextDocument;

// A question's text as a sheet holds it: plain text, split into the question and its four answers
// where it has the shape an import gives it, whole in the question otherwise.
struct QuestionParts {
    QString question;
    std::array<QString, SheetAnswerCount> answers;
    // Whether the answers came apart from the question.
    bool split = false;
};

// An imported question is its paragraphs followed by its four answers: a numbered list of four
// items as the import writes it, or four paragraphs opening with "1.", "2.", "3.", "4." and a
// tab, as it is read back once saved. Any other text stays whole, a list's items with their
// numbers or bullets. Line breaks within a paragraph become line breaks of the cell; pictures
// inside the text, which a cell cannot hold, and control characters, which its XML cannot, are
// left out.
QuestionParts questionParts(const QTextDocument& document);
