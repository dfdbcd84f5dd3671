#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextDocument;
class QTextTable;

namespace rtf {

// Writes paragraphs, table rows and pictures into a QTextDocument. A paragraph is collected
// until it ends, because only then is it known whether it belongs to a table cell; cells are
// collected until their row ends, because only then is the row's shape known. The paragraphs of
// footnotes and endnotes are kept apart and follow the document's last paragraph.
class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument& document);

    void appendText(QStringView text, const QTextCharFormat& format);
    void appendImage(const QTextImageFormat& image);
    bool paragraphStarted() const { return !runs_.empty(); }

    // A note interrupts the paragraph it is anchored in, which goes on when the note ends.
    void beginNote();
    void endNote(const QTextBlockFormat& format, const QTextCharFormat& markFormat);
    bool inNote() const { return inNote_; }

    void endParagraph(const QTextBlockFormat& format, const QTextCharFormat& markFormat,
                      bool inTable);
    void endCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat);
    // Ends a paragraph inside a cell of a nested table, keeping it in the outer cell.
    void endNestedCell(const QTextBlockFormat& format, const QTextCharFormat& markFormat);
    void endRow(const std::vector<int>& cellBoundaries);
    void finish(const QTextBlockFormat& format, const QTextCharFormat& markFormat, bool inTable);

private:
    struct Run {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph {
        std::vector<Run> runs;
        QTextBlockFormat format;
        QTextCharFormat markFormat;
    };
    using Cell = std::vector<Paragraph>;

    Paragraph takeParagraph(const QTextBlockFormat& format, const QTextCharFormat& markFormat);
    void writeToBody(const Paragraph& paragraph);
    void writeRow(std::vector<Cell>& cells, const std::vector<int>& cellBoundaries);
    void flushUnfinishedRow();
    void closeTable();
    static void writeRuns(QTextCursor& cursor, const Paragraph& paragraph);
    // Writes the paragraph into the cursor's block while that is still unused, else into a new one.
    static void writeParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool& blockUnused);

    QTextDocument& document_;
    QTextCursor cursor_;
    // The block under the cursor is still empty and unused: the document's first block, or
    // the one Qt keeps after a table.
    bool blockUnused_ = true;
    std::vector<Run> runs_;
    bool inNote_ = false;
    std::vector<Run> runsBeforeNote_;
    std::vector<Paragraph> notes_;
    Cell cell_;
    std::vector<Cell> row_;
    QTextTable* table_ = nullptr;
};

} // namespace rtf
