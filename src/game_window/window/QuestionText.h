#pragma once

#include <QString>

class QTextEdit;

// Replaces the text area's content with the question text file at path: RTF with its own
// formatting, anything else as plain text in the area's own font. A file the game cannot read
// fails as readQuestionFile does and leaves the area as it was.
void loadQuestionText(const QString& path, QTextEdit& edit);
