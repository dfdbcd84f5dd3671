#pragma once

#include <QString>

class QTextDocument;

namespace rtf {

// The document as plain text: one line per paragraph, table cells separated by a tab and
// rows by a line break. Line breaks inside a paragraph start a new line; pictures and soft
// hyphens, which show no text, are left out.
QString documentText(const QTextDocument& document);

} // namespace rtf
