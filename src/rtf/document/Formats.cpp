/*
 * Translates character and paragraph properties into Qt formats, turning half-points into points
 * and twips into pixels. Character attributes that are off, or whose font or colour is not found,
 * stay unset, so the document's defaults apply. character() remembers its last result, while
 * paragraph() builds a new format each time. The remembered format depends on the font and colour
 * tables as well as on the properties, so DocumentBuilder calls forget() when the tables change.
 */
#include "rtf/document/Formats.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace rtf {

namespace {

QTextCharFormat::UnderlineStyle qtUnderline(Underline underline) {
    switch (underline) {
    case Underline::None:
        return QTextCharFormat::NoUnderline;
    case Underline::Single:
    // Qt has no double underline style, so a single line stands for both.
    case Underline::Double:
        return QTextCharFormat::SingleUnderline;
    case Underline::Dotted:
        return QTextCharFormat::DotLine;
    case Underline::Dash:
        return QTextCharFormat::DashUnderline;
    case Underline::DashDot:
        return QTextCharFormat::DashDotLine;
    case Underline::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case Underline::Wave:
        return QTextCharFormat::WaveUnderline;
    }
    return QTextCharFormat::NoUnderline;
}

Qt::Alignment qtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

QColor qtColour(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

double pixels(int twips) {
    return twips / TwipsPerPixel;
}

} // namespace

// The returned reference is to the remembered format and changes with the next call for other
// properties, so callers that keep it need a copy.
const QTextCharFormat& Formats::character(const CharacterProperties& properties) {
    // The flag matters before the first result is stored: properties equal to the initial ones
    // would otherwise get a format that was never built.
    if (cached_ && properties == lastProperties_)
        return lastFormat_;

    QTextCharFormat format;
    // Dividing by 2.0 keeps half sizes: 25 half-points are 12.5 points.
    format.setFontPointSize(properties.fontSizeHalfPoints / 2.0);
    if (const FontEntry* font = fonts_.find(properties.font); font && !font->name.isEmpty())
        format.setFontFamilies(QStringList{font->name});
    if (properties.bold)
        format.setFontWeight(QFont::Bold);
    if (properties.italic)
        format.setFontItalic(true);
    if (properties.underline != Underline::None)
        format.setUnderlineStyle(qtUnderline(properties.underline));
    if (properties.strikeOut)
        format.setFontStrikeOut(true);
    if (properties.vertical == VerticalPosition::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (properties.vertical == VerticalPosition::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Index 0 leaves the colour unset even if the table has an entry there.
    if (const std::optional<Rgb> colour = colours_.at(properties.foreground);
        properties.foreground > 0 && colour)
        format.setForeground(qtColour(*colour));
    // A highlight wins over the background: highlight 7 with background 2 looks up 7, and
    // highlight 0 looks up 2.
    const int backgroundIndex =
        properties.highlight > 0 ? properties.highlight : properties.background;
    if (const std::optional<Rgb> colour = colours_.at(backgroundIndex);
        backgroundIndex > 0 && colour)
        format.setBackground(qtColour(*colour));

    lastProperties_ = properties;
    lastFormat_ = format;
    cached_ = true;
    return lastFormat_;
}

QTextBlockFormat Formats::paragraph(const ParagraphProperties& properties) const {
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(properties.alignment));
    format.setLeftMargin(pixels(properties.leftIndent));
    format.setRightMargin(pixels(properties.rightIndent));
    format.setTextIndent(pixels(properties.firstLineIndent));
    format.setTopMargin(pixels(properties.spaceBefore));
    format.setBottomMargin(pixels(properties.spaceAfter));
    // Zero leaves Qt's own line height. A positive multiple counts in 240ths of a line, so 360
    // gives 150 percent; a positive value that is no multiple is the least height. A negative
    // value is an exact height whatever the multiple flag says, so -240 fixes the line at 240
    // twips, turned into pixels.
    if (properties.lineSpacing != 0) {
        if (properties.lineSpacingMultiple && properties.lineSpacing > 0)
            format.setLineHeight(properties.lineSpacing * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (properties.lineSpacing > 0)
            format.setLineHeight(pixels(properties.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(pixels(-properties.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    return format;
}

} // namespace rtf
