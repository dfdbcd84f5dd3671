#pragma once

#include "rtf/OutputTables.h"

#include <QFont>
#include <QTextCharFormat>

namespace rtf {

class RtfOutput;

// Writes character formats as RTF words, each complete after \plain so that it does not depend on
// what came before. What a format leaves unset comes from the document's default font.
class CharacterWords {
public:
    CharacterWords(const QFont& defaultFont, FontList& fonts, ColourList& colours);

    // Numbers the format's font and colours, so that the tables can be written before the text.
    void declare(const QTextCharFormat& format);
    void write(RtfOutput& output, const QTextCharFormat& format);
    int fontNumber(const QTextCharFormat& format);

private:
    // Colour table numbers; 0 where the format leaves the colour automatic.
    struct Colours {
        int text = 0;
        int background = 0;
    };

    Colours colourNumbers(const QTextCharFormat& format);
    int halfPoints(const QTextCharFormat& format) const;

    QFont defaultFont_;
    FontList& fonts_;
    ColourList& colours_;
};

} // namespace rtf
