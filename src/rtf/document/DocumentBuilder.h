#pragma once

#include "rtf/document/Formats.h"
#include "rtf_core/DocumentSink.h"
#include "rtf_core/ParagraphFlow.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextDocument;
class QTextTable;

namespace rtf {

// Writes paragraphs, table rows and pictures into a QTextDocument, in the formats the
// properties stand for with the reader's font and colour tables.
class DocumentBuilder : public DocumentSink {
public:
    DocumentBuilder(QTextDocument& document, const FontTable& fonts, const ColorTable& colours);

    void appendText(QStringView text, const CharacterProperties& character) override;
    bool appendPicture(const Picture& picture) override;
    bool paragraphStarted() const override { return flow_.paragraphStarted(); }

    void beginNote() override { flow_.beginNote(); }
    void endNote(const ParagraphProperties& paragraph, const CharacterProperties& mark) override;
    bool inNote() const override { return flow_.inNote(); }

    void endParagraph(const ParagraphProperties& paragraph, const CharacterProperties& mark,
                      bool inTable) override;
    void endCell(const ParagraphProperties& paragraph, const CharacterProperties& mark) override;
    void endNestedCell(const ParagraphProperties& paragraph,
                       const CharacterProperties& mark) override;
    void endRow(const std::vector<int>& cellBoundaries) override;
    void finish(const ParagraphProperties& paragraph, bool inTable) override;

    void tablesChanged() override { formats_.forget(); }

    struct Run {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph {
        struct End {
            QTextBlockFormat format;
            QTextCharFormat markFormat;
        };
        std::vector<Run> runs;
        End formats;

        bool empty() const { return runs.empty(); }
        void end(const End& end) { formats = end; }
        void appendJoined(Paragraph&& other);
    };
    using Cell = std::vector<Paragraph>;

private:
    friend class ParagraphFlow<Paragraph, DocumentBuilder>;

    void writeToBody(const Paragraph& paragraph);
    void writeRow(const std::vector<Cell>& cells, const std::vector<int>& cellBoundaries);
    void closeTable();
    Paragraph::End ending(const ParagraphProperties& paragraph, const CharacterProperties& mark);
    static void writeRuns(QTextCursor& cursor, const Paragraph& paragraph);
    // Writes the paragraph into the cursor's block while that is still unused, else into a new one.
    static void writeParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool& blockUnused);

    QTextDocument& document_;
    Formats formats_;
    ParagraphFlow<Paragraph, DocumentBuilder> flow_{*this};
    QTextCursor cursor_;
    // The block under the cursor is still empty and unused: the document's first block, or
    // the one Qt keeps after a table.
    bool blockUnused_ = true;
    QTextTable* table_ = nullptr;
    int pictureCount_ = 0;
};

} // namespace rtf
