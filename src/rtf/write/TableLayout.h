#pragma once

#include <vector>

class QTextDocument;
class QTextTable;
class QTextTableFormat;

namespace rtf {

// The right edge of each column in twips from the left margin, as RTF's \cellx gives it. Fixed
// widths are kept; percentages take their share of the text width and the remaining columns
// share what is left equally.
std::vector<int> columnRightEdges(const QTextTable& table, const QTextDocument& document);

// The width of the table's cell borders in twips; 0 for a table without borders.
int borderTwips(const QTextTableFormat& format);

} // namespace rtf
