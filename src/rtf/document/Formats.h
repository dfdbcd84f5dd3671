#pragma once

#include "rtf_core/ColorTable.h"
#include "rtf_core/FontTable.h"
#include "rtf_core/Properties.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace rtf {

// RTF lengths are twips; the document is laid out at 96 DPI.
constexpr double TwipsPerPixel = 15.0;

// Turns RTF properties into Qt formats. Text usually arrives in long stretches of the same
// formatting, so the last character format is kept and reused.
class Formats {
public:
    Formats(const FontTable& fonts, const ColorTable& colours) : fonts_(fonts), colours_(colours) {}

    const QTextCharFormat& character(const CharacterProperties& properties);
    QTextBlockFormat paragraph(const ParagraphProperties& properties) const;

    // Tables may change what earlier properties mean.
    void forget() { cached_ = false; }

private:
    const FontTable& fonts_;
    const ColorTable& colours_;
    bool cached_ = false;
    CharacterProperties lastProperties_;
    QTextCharFormat lastFormat_;
};

} // namespace rtf
