/*
 * Numbers fonts and colours and writes them as the RTF font and colour tables. number() returns
 * the known number of a repeated font or colour and appends a new one, so everything the text uses
 * has to be numbered before write() runs.
 */
#include "rtf/OutputTables.h"

#include "rtf/RtfOutput.h"

namespace rtf {

namespace {

constexpr int cyrillicCharset = 204;

} // namespace

FontList::FontList(const QString& defaultFamily) {
    number(defaultFamily);
}

int FontList::number(const QString& family) {
    const auto found = m_numbers.constFind(family);
    if (found != m_numbers.constEnd())
        return *found;
    const int number = int(m_families.size());
    m_families << family;
    m_numbers.insert(family, number);
    return number;
}

void FontList::write(RtfOutput& output) const {
    output.openGroup();
    output.word("fonttbl");
    for (int number = 0; number < m_families.size(); ++number) {
        output.openGroup();
        output.word("f", number);
        output.word("fnil");
        output.word("fcharset", cyrillicCharset);
        // A semicolon ends the name in the table.
        QString name = m_families[number];
        name.remove(u';');
        output.text(name);
        output.text(u";");
        output.closeGroup();
    }
    output.closeGroup();
    output.endLine();
}

int ColourList::number(const QColor& colour) {
    // rgb() leaves out alpha, so colours that differ only in transparency share one entry.
    const QRgb rgb = colour.rgb();
    const auto found = m_numbers.constFind(rgb);
    if (found != m_numbers.constEnd())
        return *found;
    m_colours.push_back(rgb);
    // Taken after the push, so the first colour gets 1; number 0 belongs to the empty entry that
    // write() puts first.
    const int number = int(m_colours.size());
    m_numbers.insert(rgb, number);
    return number;
}

void ColourList::write(RtfOutput& output) const {
    output.openGroup();
    output.word("colortbl");
    // A lone semicolon is entry 0, the reader's automatic colour.
    output.text(u";");
    for (const QRgb rgb : m_colours) {
        output.word("red", qRed(rgb));
        output.word("green", qGreen(rgb));
        output.word("blue", qBlue(rgb));
        output.text(u";");
    }
    output.closeGroup();
    output.endLine();
}

} // namespace rtf
