#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;

namespace rtf {

// The document as plain text: one line per paragraph, table cells separated by a tab and
// rows by a line break. Line breaks inside a paragraph start a new line; pictures and soft
// hyphens, which show no text, are left out.
QString documentText(const QTextDocument& document);

// Whether the block is one that Qt keeps on its own beside a table: an empty block before a table
// at the start of the document, or after a table at its end. The RTF had no paragraph there.
bool isTableFiller(const QTextBlock& block);

} // namespace rtf
