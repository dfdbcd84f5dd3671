#pragma once

#include "rtf/DocumentSink.h"
#include "rtf/ParagraphFlow.h"

#include <QString>

#include <vector>

namespace rtf {

// Builds the plain text of a document without building the document: one line per paragraph,
// table cells separated by a tab and rows by a line break, notes after the last paragraph. It
// gives the shape DocumentBuilder gives, and the lines that documentText() finds in it, Qt's
// empty blocks around tables included, without needing Qt Gui.
class TextBuilder : public DocumentSink {
public:
    void appendText(QStringView text, const CharacterProperties& character) override;
    bool appendPicture(const Picture& picture) override;
    bool paragraphStarted() const override { return flow_.paragraphStarted(); }

    void beginNote() override { flow_.beginNote(); }
    void endNote(const ParagraphProperties&, const CharacterProperties&) override;
    bool inNote() const override { return flow_.inNote(); }

    void endParagraph(const ParagraphProperties&, const CharacterProperties&,
                      bool inTable) override;
    void endCell(const ParagraphProperties&, const CharacterProperties&) override;
    void endNestedCell(const ParagraphProperties&, const CharacterProperties&) override;
    void endRow(const std::vector<int>& cellBoundaries) override;
    void finish(const ParagraphProperties&, bool inTable) override;

    // The text once the reading has finished.
    QString text() const;

    struct Paragraph {
        struct End {};
        // As read: pictures stand as object replacement characters, and line and paragraph
        // separators as they came.
        QString text;

        bool empty() const { return text.isEmpty(); }
        void end(const End&) {}
        void appendJoined(Paragraph&& other);
    };
    using Cell = std::vector<Paragraph>;

private:
    friend class ParagraphFlow<Paragraph, TextBuilder>;

    // A paragraph of the body, or a table: its rows of cells, as wide as its widest row.
    struct BodyItem {
        QString paragraph;
        bool isTable = false;
        std::vector<std::vector<QString>> rows;
        size_t columns = 0;
    };

    void writeToBody(const Paragraph& paragraph);
    void writeRow(const std::vector<Cell>& cells, const std::vector<int>& cellBoundaries);
    void closeTable();

    ParagraphFlow<Paragraph, TextBuilder> flow_{*this};
    // A document starts with one empty paragraph, which the first one written fills.
    std::vector<BodyItem> body_ = std::vector<BodyItem>(1);
    // The last paragraph of body_ is still empty and unused: the first, or the one after a table.
    bool paragraphUnused_ = true;
    bool tableOpen_ = false;
};

} // namespace rtf
