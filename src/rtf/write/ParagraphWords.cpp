/*
 * Writes a block's paragraph format as RTF words, turning Qt's pixels into twips. Margins, block
 * indent and list indent are summed in pixels and rounded once at the end. Lengths of zero are
 * left out, so the caller has to write \pard first to clear what the paragraph before it set.
 */
#include "rtf/write/ParagraphWords.h"

#include "rtf/document/Formats.h"
#include "rtf/write/RtfOutput.h"

#include <QTextBlock>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace rtf {

namespace {

// RTF measures proportional line spacing in 240ths of a single line.
constexpr double SingleLineSpacing = 240.0;

const char* alignmentWord(Qt::Alignment alignment) {
    if (alignment.testFlag(Qt::AlignHCenter))
        return "qc";
    if (alignment.testFlag(Qt::AlignRight))
        return "qr";
    if (alignment.testFlag(Qt::AlignJustify))
        return "qj";
    return "ql";
}

void writeLength(RtfOutput& output, const char* name, double pixels) {
    if (const int value = twips(pixels); value != 0)
        output.word(name, value);
}

// The sign of \sl carries meaning: negative is an exact height, positive a minimum. A proportional
// height of 150 gives 150 * 240 / 100 = 360 with \slmult1, and a fixed 20 pixels give -300. Other
// height types write nothing and keep the default.
void writeLineHeight(RtfOutput& output, const QTextBlockFormat& format) {
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        output.word("sl", int(std::lround(format.lineHeight() * SingleLineSpacing / 100)));
        output.word("slmult", 1);
        break;
    case QTextBlockFormat::FixedHeight:
        output.word("sl", -twips(format.lineHeight()));
        output.word("slmult", 0);
        break;
    case QTextBlockFormat::MinimumHeight:
        output.word("sl", twips(format.lineHeight()));
        output.word("slmult", 0);
        break;
    default:
        break;
    }
}

} // namespace

int twips(double pixels) {
    return int(std::lround(pixels * TwipsPerPixel));
}

double listIndent(const QTextList& list, double indentWidth) {
    // Qt draws the marker inside the indent, so a list has at least one level of it.
    return std::max(list.format().indent(), 1) * indentWidth;
}

void writeParagraphFormat(RtfOutput& output, const QTextBlock& block, double indentWidth) {
    const QTextBlockFormat format = block.blockFormat();
    output.word(alignmentWord(format.alignment()));
    double left = format.leftMargin() + format.indent() * indentWidth;
    double firstLine = format.textIndent();
    // The list's indent moves the whole item, and the first line goes back one level to make room
    // for the marker. With an indentWidth of 40 and a list of indent 2, left is 80 pixels, or
    // \li1200, and the first line \fi-600.
    if (const QTextList* list = block.textList()) {
        left += listIndent(*list, indentWidth);
        firstLine -= indentWidth;
    }
    writeLength(output, "li", left);
    writeLength(output, "ri", format.rightMargin());
    writeLength(output, "fi", firstLine);
    writeLength(output, "sb", format.topMargin());
    writeLength(output, "sa", format.bottomMargin());
    writeLineHeight(output, format);
}

} // namespace rtf
