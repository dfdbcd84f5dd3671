#pragma once

class QTextBlock;
class QTextList;

namespace rtf {

class RtfOutput;

// Writes what shapes a paragraph, to follow \pard: alignment, indents, space before and after,
// line height. A list item hangs its marker in the list's indent, as Qt draws it.
void writeParagraphFormat(RtfOutput& output, const QTextBlock& block, double indentWidth);

// How far a list sets its items' text in from the margin, in pixels.
double listIndent(const QTextList& list, double indentWidth);

// Twips from the document's pixels at 96 DPI.
int twips(double pixels);

} // namespace rtf
