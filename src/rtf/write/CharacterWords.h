#pragma once

#include "rtf/write/OutputTables.h"

#include <QFont>
#include <QTextCharFormat>

#include <optional>

namespace rtf {

class RtfOutput;

// Writes character formats as RTF words, each complete after \plain so that it does not depend on
// what came before. What a format leaves unset comes from the document's default font; a font or
// size that neither gives is not written, and the reader's own default stands.
class CharacterWords {
public:
    CharacterWords(const QFont& defaultFont, FontList& fonts, ColourList& colours);

    // Numbers the format's font and colours, so that the tables can be written before the text.
    void declare(const QTextCharFormat& format);
    void write(RtfOutput& output, const QTextCharFormat& format);
    std::optional<int> fontNumber(const QTextCharFormat& format);

private:
    // Colour table numbers; 0 where the format leaves the colour automatic.
    struct Colours {
        int text = 0;
        int background = 0;
    };

    Colours colourNumbers(const QTextCharFormat& format);
    std::optional<int> halfPoints(const QTextCharFormat& format) const;

    QFont defaultFont_;
    FontList& fonts_;
    ColourList& colours_;
};

} // namespace rtf
