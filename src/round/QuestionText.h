#pragma once

#include <QString>
#include <QtGlobal>

class QTextEdit;

// The largest question text the area takes: far above any question with pictures of its own,
// far below what would stall the game or fill its memory.
constexpr qsizetype MaxQuestionTextSize = 16 * 1024 * 1024;

// Replaces the text area's content with the question text file at path: RTF with its own
// formatting, anything else as 8-bit plain text in the area's own font. A file that cannot be
// read fails with the cannot-open message, one larger than MaxQuestionTextSize with "Failed to
// Load Stream"; both leave the area as it was.
void loadQuestionText(const QString& path, QTextEdit& edit);
