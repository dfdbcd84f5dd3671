/*
 * Gathers definitions word by word in the reader's members until their end is reached. Font names
 * wait as raw bytes for finishFontName(), colour components for finishColour(), and picture
 * details for insertPicture(), which decodes the image and passes it to the builder. Style words
 * go to the style sheet, which applies them later. Colour components and picture measures are
 * brought into range before they are stored.
 */
#include "rtf/Reader.h"

#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <limits>

// The words and text of the destinations that hold no document text: the font and colour
// tables, style definitions and pictures.
namespace rtf {

void Reader::handleFontTableWord(const WordUse& use) {
    switch (use.word) {
    case Word::Font:
        // Has to run before the number changes, or the name gathered for the previous font would
        // go to the new one.
        finishFontName();
        m_fontBeingDefined = use.parameter;
        m_fonts.define(m_fontBeingDefined);
        break;
    case Word::FontCharset:
        m_fonts.define(m_fontBeingDefined).codePage = codePageForCharset(use.parameter);
        break;
    case Word::CodePage:
        // A code page of 0 counts as not given, and the document's code page is used instead.
        m_fonts.define(m_fontBeingDefined).codePage = std::clamp(use.parameter, 0, maxCodePage);
        break;
    default:
        break;
    }
}

void Reader::handleColorTableWord(const WordUse& use) {
    // Out-of-range values go to the nearest end: 300 becomes 255 and -5 becomes 0.
    const int component = std::clamp(use.parameter, 0, 255);
    switch (use.word) {
    case Word::Red:
        m_red = component;
        break;
    case Word::Green:
        m_green = component;
        break;
    case Word::Blue:
        m_blue = component;
        break;
    default:
        // Returns instead of breaking, so that an unrelated word does not mark the colour as
        // given.
        return;
    }
    m_colourGiven = true;
}

void Reader::handleStyleEntryWord(const WordUse& use) {
    const int number = std::max(use.parameter, 0);
    switch (use.word) {
    case Word::Style:
        m_styles.setStyle(StyleSheet::Kind::Paragraph, number);
        break;
    case Word::CharacterStyle:
        m_styles.setStyle(StyleSheet::Kind::Character, number);
        break;
    case Word::SectionStyle:
    case Word::TableStyle:
        m_styles.setStyle(StyleSheet::Kind::Other, number);
        break;
    case Word::BasedOn:
        m_styles.setBasedOn(number);
        break;
    default:
        m_styles.record(use);
        break;
    }
}

void Reader::handlePictureWord(const WordUse& use) {
    // Negative parameters become 0, which for a goal size means not given.
    const auto value = [&use](int high) { return std::clamp(use.parameter, 0, high); };
    constexpr int maxGoal = maxPictureSide * 15;
    switch (use.word) {
    case Word::PngBlip:
        m_picture.kind = PictureKind::Png;
        break;
    case Word::JpegBlip:
        m_picture.kind = PictureKind::Jpeg;
        break;
    case Word::DeviceIndependentBitmap:
        m_picture.kind = PictureKind::DeviceIndependentBitmap;
        break;
    case Word::WindowsBitmap:
        m_picture.kind = PictureKind::WindowsBitmap;
        break;
    case Word::Metafile:
        m_picture.kind = PictureKind::Metafile;
        break;
    case Word::PictureWidth:
        m_picture.width = value(std::numeric_limits<int>::max());
        break;
    case Word::PictureHeight:
        m_picture.height = value(std::numeric_limits<int>::max());
        break;
    case Word::PictureGoalWidth:
        m_picture.goalWidth = value(maxGoal);
        break;
    case Word::PictureGoalHeight:
        m_picture.goalHeight = value(maxGoal);
        break;
    case Word::PictureScaleX:
        // Zero and negative scales fall back to 100 percent, and 2500 is cut to 1000.
        m_picture.scaleX = use.parameter > 0 ? std::min(use.parameter, 1000) : 100;
        break;
    case Word::PictureScaleY:
        m_picture.scaleY = use.parameter > 0 ? std::min(use.parameter, 1000) : 100;
        break;
    case Word::BitmapBitsPerPixel:
        m_picture.bitsPerPixel = value(32);
        break;
    case Word::BitmapPlanes:
        m_picture.planes = value(32);
        break;
    case Word::BitmapWidthBytes:
        m_picture.widthBytes = value(std::numeric_limits<int>::max());
        break;
    default:
        break;
    }
}

// The name is decoded here and not as it arrives, because the words that set the font's code page
// can follow the font number. With no bytes gathered, the entry keeps the name it has.
void Reader::finishFontName() {
    if (m_fontName.isEmpty())
        return;
    FontEntry& font = m_fonts.define(m_fontBeingDefined);
    font.name =
        m_decoders.decode(font.codePage != 0 ? font.codePage : m_documentCodePage, m_fontName)
            .trimmed();
    m_fontName.clear();
}

void Reader::finishColour() {
    // An entry without components is added as an invalid colour, so it still takes its place and
    // the colours after it keep their numbers.
    m_colours.add(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colourGiven = false;
}

void Reader::insertPicture() {
    const QImage image = decodePicture(m_picture);
    // Nothing is inserted for a picture that cannot be shown, and the picture count stays as it
    // was.
    if (image.isNull())
        return;
    // The count keeps names distinct; a repeated name would replace the resource an earlier
    // picture refers to.
    const QString name = QStringLiteral("rtf-picture-%1").arg(++m_pictureCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    const QSizeF size = displaySize(m_picture, image.size());
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    m_builder.appendImage(format);
    m_lastTextParagraph = state().paragraph;
}

} // namespace rtf
