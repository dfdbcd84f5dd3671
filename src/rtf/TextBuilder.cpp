#include "rtf/TextBuilder.h"

namespace rtf {

namespace {

// Text as documentText() shows it: line and paragraph separators start a new line, pictures and
// soft hyphens show nothing.
void appendShown(QString& out, QStringView text) {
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
            out.append(u'\n');
            break;
        default:
            out.append(c);
            break;
        }
    }
}

} // namespace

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
    flow_.finish({}, inTable);
}

void TextBuilder::writeToBody(const Paragraph& paragraph) {
    if (paragraphUnused_) {
        body_.back().paragraph = paragraph.text;
        paragraphUnused_ = false;
    } else {
        body_.emplace_back().paragraph = paragraph.text;
    }
}

void TextBuilder::writeRow(const std::vector<Cell>& cells, const std::vector<int>&) {
    if (!tableOpen_) {
        // A table goes after the paragraph it is written at, and Qt starts a new empty one
        // after it, which the next paragraph fills.
        body_.emplace_back().isTable = true;
        body_.emplace_back();
        tableOpen_ = true;
    }
    BodyItem& table = body_[body_.size() - 2];
    std::vector<QString>& row = table.rows.emplace_back();
    for (const Cell& cell : cells) {
        QString& text = row.emplace_back();
        for (const Paragraph& paragraph : cell) {
            if (&paragraph != &cell.front())
                text.append(u'\n');
            text.append(paragraph.text);
        }
    }
    table.columns = std::max(table.columns, row.size());
}

void TextBuilder::closeTable() {
    if (!tableOpen_)
        return;
    tableOpen_ = false;
    paragraphUnused_ = true;
}

QString TextBuilder::text() const {
    qsizetype size = 0;
    for (const BodyItem& item : body_) {
        size += item.paragraph.size() + 1;
        for (const std::vector<QString>& row : item.rows)
            for (const QString& cell : row)
                size += cell.size() + 1;
    }
    QString out;
    out.reserve(size);
    bool firstLine = true;
    const auto startLine = [&out, &firstLine] {
        if (!firstLine)
            out.append(u'\n');
        firstLine = false;
    };
    for (size_t i = 0; i < body_.size(); ++i) {
        const BodyItem& item = body_[i];
        if (item.isTable) {
            for (const std::vector<QString>& row : item.rows) {
                startLine();
                for (size_t column = 0; column < item.columns; ++column) {
                    if (column > 0)
                        out.append(u'\t');
                    if (column < row.size())
                        appendShown(out, row[column]);
                }
            }
            continue;
        }
        // Qt keeps an empty paragraph before a table at the start of a document and after a
        // table at its end, which documentText() leaves out whether the RTF had one there or not.
        const bool empty = item.paragraph.isEmpty();
        const bool beforeFirstTable = i == 0 && empty && body_.size() > 1 && body_[1].isTable;
        const bool afterLastTable = i + 1 == body_.size() && empty && i > 0 && body_[i - 1].isTable;
        if (beforeFirstTable || afterLastTable)
            continue;
        startLine();
        appendShown(out, item.paragraph);
    }
    return out;
}

} // namespace rtf
