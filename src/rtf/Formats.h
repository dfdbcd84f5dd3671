#pragma once

#include "rtf/ColorTable.h"
#include "rtf/FontTable.h"
#include "rtf/Properties.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace rtf {

// RTF lengths are twips; the document is laid out at 96 DPI.
constexpr double twipsPerPixel = 15.0;

// Turns RTF properties into Qt formats. Text usually arrives in long stretches of the same
// formatting, so the last character format is kept and reused.
class Formats {
public:
    Formats(const FontTable& fonts, const ColorTable& colours)
        : m_fonts(fonts), m_colours(colours) {}

    const QTextCharFormat& character(const CharacterProperties& properties);
    QTextBlockFormat paragraph(const ParagraphProperties& properties) const;

    // Tables may change what earlier properties mean.
    void forget() { m_cached = false; }

private:
    const FontTable& m_fonts;
    const ColorTable& m_colours;
    bool m_cached = false;
    CharacterProperties m_lastProperties;
    QTextCharFormat m_lastFormat;
};

} // namespace rtf
