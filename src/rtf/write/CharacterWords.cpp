/*
 * Turns a QTextCharFormat into RTF character words, filling what the format leaves unset from the
 * default font. declare and write both go through fontNumber and colourNumbers, which take numbers
 * from the shared font and colour lists, so a format declared before the tables are written gets
 * the same numbers when its text follows. A font or colour first met in write, after the tables,
 * would have a number that no table entry explains.
 */
#include "rtf/write/CharacterWords.h"

#include "rtf/write/RtfOutput.h"

#include <QBrush>

#include <algorithm>
#include <cmath>

namespace rtf {

namespace {

// The layout runs at 96 DPI, where a pixel is three quarters of a point.
constexpr double PointsPerPixel = 0.75;
constexpr int MaxHalfPoints = 3276;

// Null means that no word is written, which is enough because \plain has already switched
// underlining off.
const char* underlineWord(QTextCharFormat::UnderlineStyle style) {
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return nullptr;
    case QTextCharFormat::DashUnderline:
        return "uldash";
    case QTextCharFormat::DotLine:
        return "uld";
    case QTextCharFormat::DashDotLine:
        return "uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "uldashdd";
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return "ulwave";
    case QTextCharFormat::SingleUnderline:
        break;
    }
    return "ul";
}

// A brush can be set and still be NoBrush; that counts as automatic and takes no colour number.
bool hasColour(const QTextCharFormat& format, QTextFormat::Property property) {
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

// A QFont sized in pixels reports a point size of -1, so its pixel size is converted: 16 pixels
// give 12 points.
double pointSizeOf(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * PointsPerPixel;
}

} // namespace

CharacterWords::CharacterWords(const QFont& defaultFont, FontList& fonts, ColourList& colours)
    : defaultFont_(defaultFont), fonts_(fonts), colours_(colours) {}

// Tries the format's family list, then its single family, then the default font, so the result is
// empty only when all three name nothing. A family not met before is added to the font list.
std::optional<int> CharacterWords::fontNumber(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return fonts_.number(families.front());
    // The single family that Qt 5 set, still found in formats made by older code.
    if (const QString family = format.stringProperty(QTextFormat::FontFamily); !family.isEmpty())
        return fonts_.number(family);
    return fonts_.defaultNumber();
}

std::optional<int> CharacterWords::halfPoints(const QTextCharFormat& format) const {
    double points = pointSizeOf(defaultFont_);
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize) &&
             format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * PointsPerPixel;
    if (points <= 0)
        return std::nullopt;
    return std::clamp(int(std::lround(points * 2)), 1, MaxHalfPoints);
}

// \plain has to come first: it resets the character format, so the words after it only need to
// switch things on.
void CharacterWords::write(RtfOutput& output, const QTextCharFormat& format) {
    output.word("plain");
    if (const std::optional<int> font = fontNumber(format))
        output.word("f", *font);
    if (const std::optional<int> size = halfPoints(format))
        output.word("fs", *size);
    const int weight =
        format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : defaultFont_.weight();
    if (weight >= QFont::DemiBold)
        output.word("b");
    if (format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont_.italic())
        output.word("i");
    // underlineStyle gives NoUnderline both for a format that sets it and for one that sets
    // nothing, so hasProperty decides whether the default font's underline may apply.
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    if (!format.hasProperty(QTextFormat::TextUnderlineStyle) && defaultFont_.underline())
        underline = QTextCharFormat::SingleUnderline;
    if (const char* word = underlineWord(underline))
        output.word(word);
    if (format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                       : defaultFont_.strikeOut())
        output.word("strike");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        output.word("super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        output.word("sub");
    const Colours colours = colourNumbers(format);
    if (colours.text > 0)
        output.word("cf", colours.text);
    if (colours.background > 0) {
        // Shading carries any colour to word processors; highlight is what simpler readers know.
        output.word("chcbpat", colours.background);
        output.word("highlight", colours.background);
    }
}

// Called for its effect on the lists alone; the numbers returned are dropped.
void CharacterWords::declare(const QTextCharFormat& format) {
    fontNumber(format);
    colourNumbers(format);
}

// The checks matter because an unset brush still reports black, which would turn automatic text
// into text of a fixed colour.
CharacterWords::Colours CharacterWords::colourNumbers(const QTextCharFormat& format) {
    Colours colours;
    if (hasColour(format, QTextFormat::ForegroundBrush))
        colours.text = colours_.number(format.foreground().color());
    if (hasColour(format, QTextFormat::BackgroundBrush))
        colours.background = colours_.number(format.background().color());
    return colours;
}

} // namespace rtf
