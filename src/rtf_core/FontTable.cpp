/*
 * Looks fonts up by number, taking any negative one as the default font, with the document's code
 * page as fallback.
 */
#include "rtf_core/FontTable.h"

namespace rtf {

const FontEntry* FontTable::find(int number) const {
    const auto found = fonts_.find(number < 0 ? defaultFont_ : number);
    return found == fonts_.end() ? nullptr : &found->second;
}

int FontTable::codePageFor(int number, int documentCodePage) const {
    const FontEntry* font = find(number);
    return font && font->codePage != 0 ? font->codePage : documentCodePage;
}

} // namespace rtf
