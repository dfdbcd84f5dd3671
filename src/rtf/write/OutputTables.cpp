/*
 * Hands out numbers for fonts and colours and writes the tables that explain them. number returns
 * the old number for a known entry and appends a new one, so an entry's position fixes its number
 * and entries must not be reordered or removed. What is numbered after write has run is missing
 * from the written table.
 */
#include "rtf/write/OutputTables.h"

#include "rtf/write/RtfOutput.h"

namespace rtf {

namespace {

constexpr int CyrillicCharset = 204;

} // namespace

// The default family is added before any other and so gets number 0, which defaultNumber counts
// on.
FontList::FontList(const QString& defaultFamily) : hasDefault_(!defaultFamily.isEmpty()) {
    if (hasDefault_)
        number(defaultFamily);
}

std::optional<int> FontList::defaultNumber() const {
    return hasDefault_ ? std::optional<int>(0) : std::nullopt;
}

int FontList::number(const QString& family) {
    const auto found = numbers_.constFind(family);
    if (found != numbers_.constEnd())
        return *found;
    const int number = int(families_.size());
    families_ << family;
    numbers_.insert(family, number);
    return number;
}

void FontList::write(RtfOutput& output) const {
    output.openGroup();
    output.word("fonttbl");
    for (int number = 0; number < families_.size(); ++number) {
        output.openGroup();
        output.word("f", number);
        output.word("fnil");
        output.word("fcharset", CyrillicCharset);
        // A semicolon ends the name in the table.
        QString name = families_[number];
        name.remove(u';');
        output.text(name);
        output.text(u";");
        output.closeGroup();
    }
    output.closeGroup();
    output.endLine();
}

// rgb() leaves out transparency, so colours that differ only in alpha share one number. The number
// is the size after adding, which makes the first one 1.
int ColourList::number(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    const auto found = numbers_.constFind(rgb);
    if (found != numbers_.constEnd())
        return *found;
    colours_.push_back(rgb);
    const int number = int(colours_.size());
    numbers_.insert(rgb, number);
    return number;
}

void ColourList::write(RtfOutput& output) const {
    output.openGroup();
    output.word("colortbl");
    // This lone semicolon is entry 0, the automatic colour; without it each colour would be one
    // place off.
    output.text(u";");
    for (const QRgb rgb : colours_) {
        output.word("red", qRed(rgb));
        output.word("green", qGreen(rgb));
        output.word("blue", qBlue(rgb));
        output.text(u";");
    }
    output.closeGroup();
    output.endLine();
}

} // namespace rtf
