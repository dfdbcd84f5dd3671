#pragma once

namespace rtf {

enum class Underline : unsigned char {
    None,
    Single,
    Double,
    Dotted,
    Dash,
    DashDot,
    DashDotDot,
    Wave
};
enum class VerticalPosition : unsigned char { Normal, Superscript, Subscript };
enum class Alignment : unsigned char { Left, Center, Right, Justify };

// RTF measures text in half-points and lengths in twips.
constexpr int DefaultFontSizeHalfPoints = 24;

struct CharacterProperties {
    // -1 is the document's default font (\deff).
    int font = -1;
    int fontSizeHalfPoints = DefaultFontSizeHalfPoints;
    // Colour table indexes; 0 is the automatic colour.
    int foreground = 0;
    int background = 0;
    int highlight = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool hidden = false;
    Underline underline = Underline::None;
    VerticalPosition vertical = VerticalPosition::Normal;

    bool operator==(const CharacterProperties&) const = default;
};

struct ParagraphProperties {
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    // Positive: at least this many twips, negative: exactly; with lineSpacingMultiple, 240ths
    // of a single line.
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    bool inTable = false;
    int tableLevel = 0;
    int style = 0;
    Alignment alignment = Alignment::Left;

    bool operator==(const ParagraphProperties&) const = default;
};

} // namespace rtf
