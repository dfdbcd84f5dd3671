/*
 * Applies one control word to the current properties. Character words are tried first and
 * paragraph words only if that switch does not know the word, so each switch reports through its
 * result whether it took it. Switch-like words are read through isOn, and numbers are clamped
 * before they are stored, so later code can rely on their ranges.
 */
#include "rtf_core/FormattingWords.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {

// 22 inches, the widest page Word accepts.
constexpr int MaxTwips = 31680;
// 1638 points.
constexpr int MaxFontSizeHalfPoints = 3276;
constexpr int IntMax = std::numeric_limits<int>::max();

// A switch is on without a parameter or with any but 0: \b and \b1 turn bold on, \b0 turns it off.
bool isOn(const WordUse& use) {
    return !use.hasParameter || use.parameter != 0;
}

// Limits a measure to the page range, so 40000 becomes 31680. Callers pass 0 as low where a
// negative measure has no meaning.
int twips(const WordUse& use, int low = -MaxTwips) {
    return std::clamp(use.parameter, low, MaxTwips);
}

// Only negative indexes are changed. One past the end of the table is kept, and ColorTable::at
// gives no colour for it.
int colourIndex(const WordUse& use) {
    return std::clamp(use.parameter, 0, IntMax);
}

// Switching any style off removes the underline whatever its style, as there is one field for all
// of them.
void setUnderline(CharacterProperties& character, const WordUse& use, Underline style) {
    character.underline = isOn(use) ? style : Underline::None;
}

bool applyCharacterWord(const WordUse& use, CharacterProperties& character) {
    switch (use.word) {
    // Resets every character property, font and colours included, not only the switches.
    case Word::Plain:
        character = CharacterProperties{};
        return true;
    case Word::Bold:
        character.bold = isOn(use);
        return true;
    case Word::Italic:
        character.italic = isOn(use);
        return true;
    case Word::Underline:
        setUnderline(character, use, Underline::Single);
        return true;
    case Word::UnderlineDotted:
        setUnderline(character, use, Underline::Dotted);
        return true;
    case Word::UnderlineDash:
        setUnderline(character, use, Underline::Dash);
        return true;
    case Word::UnderlineDashDot:
        setUnderline(character, use, Underline::DashDot);
        return true;
    case Word::UnderlineDashDotDot:
        setUnderline(character, use, Underline::DashDotDot);
        return true;
    case Word::UnderlineDouble:
        setUnderline(character, use, Underline::Double);
        return true;
    case Word::UnderlineWave:
        setUnderline(character, use, Underline::Wave);
        return true;
    case Word::UnderlineNone:
        character.underline = Underline::None;
        return true;
    // Both words share one flag, so a double strike is kept as a single one and either word can
    // end the other.
    case Word::StrikeOut:
    case Word::StrikeOutDouble:
        character.strikeOut = isOn(use);
        return true;
    case Word::FontSize:
        // \fs0 and a missing size mean the default size, not invisible text.
        character.fontSizeHalfPoints = use.parameter > 0
                                           ? std::min(use.parameter, MaxFontSizeHalfPoints)
                                           : DefaultFontSizeHalfPoints;
        return true;
    case Word::Font:
        // A negative number becomes font 0 and not the default font, which FontTable::find would
        // choose for it.
        character.font = std::max(use.parameter, 0);
        return true;
    case Word::Foreground:
        character.foreground = colourIndex(use);
        return true;
    // Both words set the same field, so the later one wins; a highlight has its own field and
    // leaves this one as it is.
    case Word::Background:
    case Word::CharacterShading:
        character.background = colourIndex(use);
        return true;
    case Word::Highlight:
        character.highlight = colourIndex(use);
        return true;
    case Word::Superscript:
        character.vertical = VerticalPosition::Superscript;
        return true;
    case Word::Subscript:
        character.vertical = VerticalPosition::Subscript;
        return true;
    case Word::NoSuperSub:
        character.vertical = VerticalPosition::Normal;
        return true;
    case Word::Up:
        character.vertical = isOn(use) ? VerticalPosition::Superscript : VerticalPosition::Normal;
        return true;
    case Word::Down:
        character.vertical = isOn(use) ? VerticalPosition::Subscript : VerticalPosition::Normal;
        return true;
    case Word::Hidden:
        character.hidden = isOn(use);
        return true;
    default:
        // Not a failure: it lets applyFormattingWord go on to the paragraph words.
        return false;
    }
}

bool applyParagraphWord(const WordUse& use, ParagraphProperties& paragraph) {
    switch (use.word) {
    // Also resets inTable and tableLevel, so a table paragraph has to state them again after this
    // word.
    case Word::ParagraphDefault:
        paragraph = ParagraphProperties{};
        return true;
    case Word::AlignLeft:
        paragraph.alignment = Alignment::Left;
        return true;
    case Word::AlignCenter:
        paragraph.alignment = Alignment::Center;
        return true;
    case Word::AlignRight:
        paragraph.alignment = Alignment::Right;
        return true;
    // Distributed text has no alignment of its own here and is justified.
    case Word::AlignJustify:
    case Word::AlignDistribute:
        paragraph.alignment = Alignment::Justify;
        return true;
    case Word::LeftIndent:
        paragraph.leftIndent = twips(use);
        return true;
    case Word::RightIndent:
        paragraph.rightIndent = twips(use);
        return true;
    case Word::FirstLineIndent:
        paragraph.firstLineIndent = twips(use);
        return true;
    // Space before and after cannot be negative: -200 becomes 0.
    case Word::SpaceBefore:
        paragraph.spaceBefore = twips(use, 0);
        return true;
    case Word::SpaceAfter:
        paragraph.spaceAfter = twips(use, 0);
        return true;
    // The sign is kept, because in RTF a negative value means an exact line height.
    case Word::LineSpacing:
        paragraph.lineSpacing = twips(use);
        return true;
    case Word::LineSpacingMultiple:
        paragraph.lineSpacingMultiple = isOn(use);
        return true;
    case Word::InTable:
        paragraph.inTable = isOn(use);
        return true;
    // A level above 0 also puts the paragraph in a table, even without its own word for that.
    // Level 0 does not take it out again: inTable keeps the value it had.
    case Word::TableLevel:
        paragraph.tableLevel = std::clamp(use.parameter, 0, IntMax);
        paragraph.inTable = paragraph.inTable || paragraph.tableLevel > 0;
        return true;
    default:
        return false;
    }
}

} // namespace

bool applyFormattingWord(const WordUse& use, CharacterProperties& character,
                         ParagraphProperties& paragraph) {
    // No word appears in both switches, so stopping at the first that accepts it loses nothing.
    return applyCharacterWord(use, character) || applyParagraphWord(use, paragraph);
}

} // namespace rtf
