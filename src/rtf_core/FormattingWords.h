#pragma once

#include "rtf_core/ControlWords.h"
#include "rtf_core/Properties.h"

namespace rtf {

struct WordUse {
    Word word = Word::Unknown;
    bool hasParameter = false;
    int parameter = 0;
};

// Applies a character or paragraph formatting word; false when the word is neither. The same
// rules serve the document body and the style definitions in the stylesheet.
bool applyFormattingWord(const WordUse& use, CharacterProperties& character,
                         ParagraphProperties& paragraph);

} // namespace rtf
