#pragma once

#include "rtf_core/Properties.h"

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
    // A shape's or drawing object's description: nothing shows but its text box.
    Drawing,
};

// What a group began that ends with it.
enum class Opening : unsigned char {
    Nothing,
    Shape,
    // Its paragraphs stand where the shape does.
    TextBox,
    // A footnote or endnote: its paragraphs follow the document's last one.
    Note,
};

// Everything a closing brace restores.
struct GroupState {
    CharacterProperties character;
    ParagraphProperties paragraph;
    Destination destination = Destination::Text;
    int unicodeFallbackLength = 1;
    // \* came first: the group is skipped unless its destination word is one we read.
    bool ignorable = false;
    Opening opening = Opening::Nothing;
    // A shape whose text box was read: its result for readers without shapes repeats it.
    bool shapeTextRead = false;
    // Inside a text box that stands in a table cell, whose paragraphs stay in that cell.
    bool textBoxInTable = false;
};

} // namespace rtf
