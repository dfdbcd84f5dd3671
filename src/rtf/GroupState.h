#pragma once

#include "rtf/Properties.h"

namespace rtf {

// Where the text of a group goes.
enum class Destination {
    Text,
    FontTable,
    ColorTable,
    StyleSheet,
    StyleEntry,
    Picture,
    // The 8-bit alternative inside \upr, replaced by its \ud part.
    UnicodeAlternative,
};

// Everything a closing brace restores.
struct GroupState {
    CharacterProperties character;
    ParagraphProperties paragraph;
    Destination destination = Destination::Text;
    int unicodeFallbackLength = 1;
    // \* came first: the group is skipped unless its destination word is one we read.
    bool ignorable = false;
};

} // namespace rtf
