/*
 * Finds font entries by number and chooses the code page for a font's text.
 */
#include "rtf/FontTable.h"

namespace rtf {

const FontEntry* FontTable::find(int number) const {
    // A negative number selects the default font.
    const auto found = m_fonts.find(number < 0 ? m_defaultFont : number);
    return found == m_fonts.end() ? nullptr : &found->second;
}

int FontTable::codePageFor(int number, int documentCodePage) const {
    const FontEntry* font = find(number);
    return font && font->codePage != 0 ? font->codePage : documentCodePage;
}

} // namespace rtf
