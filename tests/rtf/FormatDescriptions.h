/*
 * Turns text formats and document contents into short values that are easy to compare in a test.
 * The two describe overloads build a string in a fixed order, leaving out most properties that are
 * not set, so equal strings mean equal formats as far as the listed properties go. imagesIn
 * collects the pictures of a document, and words evens out white space. The functions are inline,
 * so several sources can include the header.
 */
#pragma once

// Short descriptions of text formats and document contents that the RTF tests compare.

#include <QBrush>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

inline QString describe(const QTextCharFormat& format) {
    QStringList parts;
    if (format.fontWeight() == QFont::Bold)
        parts << "bold";
    if (format.fontItalic())
        parts << "italic";
    // The number is Qt's enum value, so a single underline reads underline=1.
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QString("underline=%1").arg(int(format.underlineStyle()));
    if (format.fontStrikeOut())
        parts << "strike";
    // The size is given even when it is not set, and then reads 0pt. Bold 12-point Arial in red
    // gives "bold 12pt Arial fg=#ff0000".
    parts << QString("%1pt").arg(format.fontPointSize());
    if (!format.fontFamilies().toStringList().isEmpty())
        parts << format.fontFamilies().toStringList().join(',');
    // Testing for the property keeps an explicit black, fg=#000000, apart from no colour at all.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << "fg=" + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << "bg=" + format.background().color().name();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << "super";
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << "sub";
    return parts.join(' ');
}

inline QString describe(const QTextBlockFormat& format) {
    QStringList parts;
    // The mask drops the vertical flags, which would otherwise spoil the comparisons below. A
    // format with no alignment set comes out as left.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    parts << (alignment == Qt::AlignHCenter   ? "center"
              : alignment == Qt::AlignRight   ? "right"
              : alignment == Qt::AlignJustify ? "justify"
                                              : "left");
    const auto add = [&parts](const char* name, qreal value) {
        // Zero margins are left out, so a left-aligned block with a left margin of 36 reads "left
        // left=36". A negative first-line indent is kept.
        if (value != 0)
            parts << QString("%1=%2").arg(name).arg(value);
    };
    add("left", format.leftMargin());
    add("right", format.rightMargin());
    add("indent", format.textIndent());
    add("top", format.topMargin());
    add("bottom", format.bottomMargin());
    // The height comes first and Qt's type number second: one and a half lines, set as 150
    // percent, read line=150/1.
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << QString("line=%1/%2").arg(format.lineHeight()).arg(format.lineHeightType());
    return parts.join(' ');
}

inline QList<QTextImageFormat> imagesIn(const QTextDocument& document) {
    QList<QTextImageFormat> images;
    // A picture is a character whose format is an image format, so walking blocks and their
    // fragments finds pictures in reading order.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    return images;
}

// LibreOffice's text export puts each table cell on a line of its own and separates list
// labels by spaces, where we use tabs; compare the words and their order.
inline QString words(const QString& text) {
    // simplified() trims the ends and turns each run of spaces, tabs and line breaks into one
    // space.
    return text.simplified();
}
