#pragma once

class QTextDocument;

// Whether a question text carries anything beyond plain characters in the text area's own font:
// a character or paragraph format, a list, a table or an image. A question without any is
// saved as plain text.
bool hasFormatting(const QTextDocument& document);
