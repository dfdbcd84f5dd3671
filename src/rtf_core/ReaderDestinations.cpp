/*
 * Control words of these destinations update members of Reader that describe the font, colour,
 * style or picture being read, so a word applies to whichever of them is current. Numbers that
 * could do harm later are clamped on the way in. finishFontName() and finishColour() turn what was
 * gathered into a table entry and clear it for the next one, while insertPicture() hands the
 * gathered picture to the sink.
 */
#include "rtf_core/Reader.h"

#include <algorithm>
#include <limits>

// The words and text of the destinations that hold no document text: the font and colour
// tables, style definitions and pictures.
namespace rtf {

void Reader::handleFontTableWord(const WordUse& use) {
    switch (use.word) {
    case Word::Font:
        // The name gathered so far belongs to the previous font number, so it is stored before
        // fontBeingDefined_ changes.
        finishFontName();
        fontBeingDefined_ = use.parameter;
        fonts_.define(fontBeingDefined_);
        break;
    case Word::FontCharset:
        fonts_.define(fontBeingDefined_).codePage = codePageForCharset(use.parameter);
        break;
    case Word::CodePage:
        fonts_.define(fontBeingDefined_).codePage = std::clamp(use.parameter, 0, MaxCodePage);
        break;
    default:
        break;
    }
}

void Reader::handleColorTableWord(const WordUse& use) {
    const int component = std::clamp(use.parameter, 0, 255);
    switch (use.word) {
    case Word::Red:
        red_ = component;
        break;
    case Word::Green:
        green_ = component;
        break;
    case Word::Blue:
        blue_ = component;
        break;
    default:
        // Returns rather than breaks, so a word that names no component leaves colourGiven_ as it
        // was.
        return;
    }
    // A component of 0 counts as given: three zeros make black, while an entry without components
    // is added as no colour.
    colourGiven_ = true;
}

void Reader::handleStyleEntryWord(const WordUse& use) {
    const int number = std::max(use.parameter, 0);
    switch (use.word) {
    case Word::Style:
        styles_.setStyle(StyleSheet::Kind::Paragraph, number);
        break;
    case Word::CharacterStyle:
        styles_.setStyle(StyleSheet::Kind::Character, number);
        break;
    case Word::SectionStyle:
    case Word::TableStyle:
        styles_.setStyle(StyleSheet::Kind::Other, number);
        break;
    case Word::BasedOn:
        styles_.setBasedOn(number);
        break;
    default:
        styles_.record(use);
        break;
    }
}

void Reader::handlePictureWord(const WordUse& use) {
    const auto value = [&use](int high) { return std::clamp(use.parameter, 0, high); };
    // Goal sizes are bounded above; the plain width and height below only have negative values
    // raised to 0.
    constexpr int MaxGoal = MaxPictureSide * 15;
    switch (use.word) {
    case Word::PngBlip:
        picture_.kind = PictureKind::Png;
        break;
    case Word::JpegBlip:
        picture_.kind = PictureKind::Jpeg;
        break;
    case Word::DeviceIndependentBitmap:
        picture_.kind = PictureKind::DeviceIndependentBitmap;
        break;
    case Word::WindowsBitmap:
        picture_.kind = PictureKind::WindowsBitmap;
        break;
    case Word::Metafile:
        picture_.kind = PictureKind::Metafile;
        break;
    case Word::PictureWidth:
        picture_.width = value(std::numeric_limits<int>::max());
        break;
    case Word::PictureHeight:
        picture_.height = value(std::numeric_limits<int>::max());
        break;
    case Word::PictureGoalWidth:
        picture_.goalWidth = value(MaxGoal);
        break;
    case Word::PictureGoalHeight:
        picture_.goalHeight = value(MaxGoal);
        break;
    case Word::PictureScaleX:
        // Zero or less falls back to 100, and 5000 becomes 1000.
        picture_.scaleX = use.parameter > 0 ? std::min(use.parameter, 1000) : 100;
        break;
    case Word::PictureScaleY:
        picture_.scaleY = use.parameter > 0 ? std::min(use.parameter, 1000) : 100;
        break;
    case Word::BitmapBitsPerPixel:
        picture_.bitsPerPixel = value(32);
        break;
    case Word::BitmapPlanes:
        picture_.planes = value(32);
        break;
    case Word::BitmapWidthBytes:
        picture_.widthBytes = value(std::numeric_limits<int>::max());
        break;
    default:
        break;
    }
}

void Reader::finishFontName() {
    // With no name gathered the entry stays untouched, so the call before the first font does
    // nothing.
    if (fontName_.isEmpty())
        return;
    FontEntry& font = fonts_.define(fontBeingDefined_);
    // Decoded only now, when the font's code page words before the name have been seen; a code
    // page of 0 means none, and the document's is used.
    font.name = decoders_.decode(font.codePage != 0 ? font.codePage : documentCodePage_, fontName_)
                    .trimmed();
    fontName_.clear();
}

void Reader::finishColour() {
    colours_.add(colourGiven_ ? std::optional(Rgb{red_, green_, blue_}) : std::nullopt);
    // Components the next entry leaves out count as 0: after a red of 255, an entry with only
    // green 128 gives 0, 128, 0.
    red_ = green_ = blue_ = 0;
    colourGiven_ = false;
}

void Reader::insertPicture() {
    // A picture the sink refuses does not mark its paragraph.
    if (sink_->appendPicture(picture_))
        lastTextParagraph_ = state().paragraph;
}

} // namespace rtf
