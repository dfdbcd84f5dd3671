/*
 * Finds a document's body size by counting characters per point size, then reduces a run's format
 * to the few traits a phone shows. The constructor reads the whole document first, since the font
 * percent of a run is relative to the size found there.
 */
#include "phones/question/RunStyles.h"

#include "phones/question/PhoneQuestionHtml.h"
#include "phones/question/ReadingOrder.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <map>

namespace phones {

RunStyles::RunStyles(const QTextDocument& document)
    : defaultPointSize_(document.defaultFont().pointSizeF()) {
    std::map<double, qsizetype> charactersBySize;
    forEachParagraph(document, [&](const QTextBlock& block) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const double size = pointSize(fragment.charFormat()); size > 0)
                charactersBySize[size] += fragment.length();
        }
        return true;
    });
    // The map is ordered by size and max_element keeps the first of equal counts, so a tie goes to
    // the smaller size.
    const auto body =
        std::max_element(charactersBySize.begin(), charactersBySize.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (body != charactersBySize.end())
        bodyPointSize_ = body->first;
}

double RunStyles::pointSize(const QTextCharFormat& format) const {
    // An image takes up a character in the text but has no font size, so it must not weigh in the
    // count.
    if (format.isImageFormat())
        return 0;
    const double size =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultPointSize_;
    return std::isfinite(size) && size > 0 ? size : 0;
}

RunStyle RunStyles::of(const QTextCharFormat& format) const {
    RunStyle style;
    // CSS shows a weight from 600 up as bold.
    style.bold = format.fontWeight() >= QFont::DemiBold;
    style.italic = format.fontItalic();
    style.underline = format.underlineStyle() != QTextCharFormat::NoUnderline;
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        if (brush.style() != Qt::NoBrush && brush.color().isValid())
            style.colour = brush.color().name(QColor::HexRgb);
    }
    // With a 20 pt body, a 30 pt run gives 30 * 100 / 20 = 150 before the clamp; without a known
    // size the percent stays 100.
    if (const double size = pointSize(format); size > 0 && bodyPointSize_ > 0)
        style.fontPercent = int(std::lround(std::clamp(
            size * 100 / bodyPointSize_, double(SmallestFontPercent), double(LargestFontPercent))));
    return style;
}

} // namespace phones
