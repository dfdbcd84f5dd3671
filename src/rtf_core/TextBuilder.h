#pragma once

#include "rtf_core/DocumentSink.h"
#include "rtf_core/ParagraphFlow.h"

#include <QString>
#include <QStringView>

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
    QString text() const { return text_; }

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

    // An empty paragraph whose line depends on what follows it: Qt keeps an empty block before a
    // table at the start of a document and after a table at its end, and documentText() leaves
    // those out whether the RTF had a paragraph there or not.
    enum class Held { Nothing, FirstBeforeTable, LastAfterTable };

    void writeToBody(const Paragraph& paragraph);
    void writeRow(const std::vector<Cell>& cells, const std::vector<int>& cellBoundaries);
    void closeTable();
    // Gives the held paragraph its line unless what comes next shows it is one Qt adds.
    void releaseHeld(bool tableFollows);
    void writeLine(QStringView line);

    ParagraphFlow<Paragraph, TextBuilder> flow_{*this};
    QString text_;
    bool lineWritten_ = false;
    bool bodyStarted_ = false;
    // The paragraph under the cursor is still unused: the document's first, or the one after a
    // table.
    bool paragraphUnused_ = true;
    Held held_ = Held::Nothing;
    // The open table's rows of cells; it is written when it closes, as wide as its widest row.
    std::vector<std::vector<QString>> rows_;
    size_t columns_ = 0;
    bool tableOpen_ = false;
};

} // namespace rtf
