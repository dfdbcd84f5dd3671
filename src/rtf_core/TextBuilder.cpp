/*
 * Text and pictures collect in the current paragraph of flow_, which passes finished content back
 * through writeToBody(), writeRow() and closeTable(). Formatting is ignored, as plain text has
 * none. Table rows wait in rows_ until the table closes, since only then is the widest row known.
 * An empty paragraph whose line depends on what follows waits in held_, and whatever comes next
 * must settle it before writing.
 */
#include "rtf_core/TextBuilder.h"

#include <algorithm>

namespace rtf {

namespace {

// Writes text as documentText() shows it: line and paragraph separators start a new line,
// pictures and soft hyphens show nothing. Returns where the next character goes.
QChar* writeShown(QChar* out, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case QChar::ObjectReplacementCharacter:
        case QChar::SoftHyphen:
            break;
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        // The characters that begin and end a frame in a QTextDocument's text.
        case 0xFDD0:
        case 0xFDD1:
            *out++ = u'\n';
            break;
        default:
            *out++ = c;
            break;
        }
    }
    return out;
}

} // namespace

// Joining "b" to "a" gives both with a tab between; an empty paragraph adds no tab.
void TextBuilder::Paragraph::appendJoined(Paragraph&& other) {
    if (other.text.isEmpty())
        return;
    text.append(u'\t');
    text.append(other.text);
}

void TextBuilder::appendText(QStringView text, const CharacterProperties&) {
    flow_.current().text.append(text);
}

bool TextBuilder::appendPicture(const Picture& picture) {
    // The pixels are not decoded here: a picture whose headers hold counts as shown.
    if (!mayShow(picture))
        return false;
    // writeShown() drops this character, but it makes the paragraph non-empty, so writeToBody()
    // writes its line at once instead of holding it.
    flow_.current().text.append(QChar::ObjectReplacementCharacter);
    return true;
}

void TextBuilder::endNote(const ParagraphProperties&, const CharacterProperties&) {
    flow_.endNote({});
}

void TextBuilder::endParagraph(const ParagraphProperties&, const CharacterProperties&,
                               bool inTable) {
    flow_.endParagraph({}, inTable);
}

void TextBuilder::endCell(const ParagraphProperties&, const CharacterProperties&) {
    flow_.endCell({});
}

void TextBuilder::endNestedCell(const ParagraphProperties&, const CharacterProperties&) {
    flow_.endNestedCell({});
}

void TextBuilder::endRow(const std::vector<int>& cellBoundaries) {
    flow_.endRow(cellBoundaries);
}

void TextBuilder::finish(const ParagraphProperties&, bool inTable) {
    // Runs before the check below, because a paragraph it writes can change held_.
    flow_.finish({}, inTable);
    // Nothing follows: an empty first paragraph keeps its line, an empty last one after a table
    // does not.
    if (held_ == Held::FirstBeforeTable)
        writeLine({});
    held_ = Held::Nothing;
}

void TextBuilder::writeToBody(const Paragraph& paragraph) {
    releaseHeld(false);
    // Both flags are read before they are updated: paragraphUnused_ is also true at the start, and
    // bodyStarted_ tells that case from the one after a table.
    const bool first = !bodyStarted_;
    const bool afterTable = paragraphUnused_ && bodyStarted_;
    bodyStarted_ = true;
    paragraphUnused_ = false;
    if (paragraph.text.isEmpty() && (first || afterTable))
        held_ = first ? Held::FirstBeforeTable : Held::LastAfterTable;
    else
        writeLine(paragraph.text);
}

void TextBuilder::writeRow(const std::vector<Cell>& cells, const std::vector<int>&) {
    if (!tableOpen_) {
        // Only a table's first row settles the held paragraph: one that opened the document is
        // dropped, one between two tables gets its line.
        releaseHeld(true);
        tableOpen_ = true;
        bodyStarted_ = true;
    }
    std::vector<QString>& row = rows_.emplace_back();
    for (const Cell& cell : cells) {
        QString& text = row.emplace_back();
        for (const Paragraph& paragraph : cell) {
            if (&paragraph != &cell.front())
                text.append(u'\n');
            text.append(paragraph.text);
        }
    }
    columns_ = std::max(columns_, row.size());
}

void TextBuilder::closeTable() {
    if (!tableOpen_)
        return;
    QString line;
    for (const std::vector<QString>& row : rows_) {
        line.clear();
        // Short rows are padded: beside a row of three cells, a row holding only "d" becomes "d"
        // and two tabs.
        for (size_t column = 0; column < columns_; ++column) {
            if (column > 0)
                line.append(u'\t');
            if (column < row.size())
                line.append(row[column]);
        }
        writeLine(line);
    }
    rows_.clear();
    columns_ = 0;
    tableOpen_ = false;
    paragraphUnused_ = true;
}

void TextBuilder::releaseHeld(bool tableFollows) {
    const bool shown = held_ == Held::LastAfterTable || !tableFollows;
    if (held_ != Held::Nothing && shown)
        writeLine({});
    held_ = Held::Nothing;
}

void TextBuilder::writeLine(QStringView line) {
    const qsizetype kept = text_.size();
    // Room for a line break and the whole line; writeShown() writes at most one character for each
    // it reads, and the surplus is cut off below.
    text_.resize(kept + line.size() + 1);
    QChar* const start = text_.data();
    QChar* out = start + kept;
    // The break goes before each line but the first, so the text ends without one. A flag is
    // needed because an empty first line leaves text_ empty.
    if (lineWritten_)
        *out++ = u'\n';
    lineWritten_ = true;
    out = writeShown(out, line);
    text_.truncate(out - start);
}

} // namespace rtf
