#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace rtf {

// Decides where each paragraph of a document goes, whatever a paragraph is made of. A paragraph
// is collected until it ends, because only then is it known whether it belongs to a table cell;
// cells are collected until their row ends, because only then is the row's shape known. The
// paragraphs of footnotes and endnotes are kept apart and follow the document's last paragraph.
//
// Paragraph holds what was read of one paragraph: it is default-constructible and movable, has
// a type End for what is known once it ends, and gives empty(), end(const End&) and
// appendJoined(Paragraph&&), which adds another paragraph's content after a tab. Output takes
// the finished structure: writeToBody(const Paragraph&), writeRow(std::vector<Cell>&, cell
// boundaries) and closeTable().
template <typename Paragraph, typename Output> class ParagraphFlow {
public:
    using Cell = std::vector<Paragraph>;
    using End = typename Paragraph::End;

    // Word's limit; cells beyond it join the last one, so hostile rows cannot make every later row
    // of the table enormous.
    static constexpr std::size_t MaxColumns = 63;

    explicit ParagraphFlow(Output& output) : output_(output) {}

    Paragraph& current() { return current_; }
    bool paragraphStarted() const { return !current_.empty(); }
    bool inNote() const { return inNote_; }

    void beginNote() {
        beforeNote_ = std::exchange(current_, Paragraph{});
        inNote_ = true;
    }

    void endNote(const End& end) {
        if (!current_.empty())
            notes_.push_back(take(end));
        current_ = std::exchange(beforeNote_, Paragraph{});
        inNote_ = false;
    }

    void endParagraph(const End& end, bool inTable) {
        Paragraph paragraph = take(end);
        // A note's paragraphs stay plain paragraphs, even when a table cell holds its anchor.
        if (inNote_) {
            notes_.push_back(std::move(paragraph));
            return;
        }
        if (inTable) {
            cell_.push_back(std::move(paragraph));
            return;
        }
        flushUnfinishedRow();
        output_.closeTable();
        output_.writeToBody(paragraph);
    }

    void endCell(const End& end) {
        if (inNote_) {
            endParagraph(end, false);
            return;
        }
        cell_.push_back(take(end));
        row_.push_back(std::exchange(cell_, Cell{}));
    }

    void endNestedCell(const End& end) {
        if (inNote_) {
            endParagraph(end, false);
            return;
        }
        cell_.push_back(take(end));
    }

    void endRow(const std::vector<int>& cellBoundaries) {
        if (inNote_) {
            if (!current_.empty())
                endParagraph(End{}, false);
            return;
        }
        // Text between the last \cell and \row has no cell of its own; keep it in one.
        if (!current_.empty())
            cell_.push_back(take(End{}));
        if (!cell_.empty())
            row_.push_back(std::exchange(cell_, Cell{}));
        if (row_.empty())
            return;
        writeRow(cellBoundaries);
    }

    void finish(const End& end, bool inTable) {
        if (!current_.empty())
            endParagraph(end, inTable);
        flushUnfinishedRow();
        output_.closeTable();
        for (const Paragraph& note : notes_)
            output_.writeToBody(note);
        notes_.clear();
    }

private:
    Paragraph take(const End& end) {
        Paragraph paragraph = std::exchange(current_, Paragraph{});
        paragraph.end(end);
        return paragraph;
    }

    void flushUnfinishedRow() {
        if (!cell_.empty())
            row_.push_back(std::exchange(cell_, Cell{}));
        if (!row_.empty())
            writeRow({});
    }

    void writeRow(const std::vector<int>& cellBoundaries) {
        if (row_.size() > MaxColumns) {
            Cell& last = row_[MaxColumns - 1];
            if (last.empty())
                last.emplace_back();
            for (auto extra = row_.begin() + MaxColumns; extra != row_.end(); ++extra)
                for (Paragraph& paragraph : *extra)
                    last.back().appendJoined(std::move(paragraph));
            row_.resize(MaxColumns);
        }
        output_.writeRow(row_, cellBoundaries);
        row_.clear();
    }

    Output& output_;
    Paragraph current_;
    bool inNote_ = false;
    Paragraph beforeNote_;
    std::vector<Paragraph> notes_;
    Cell cell_;
    std::vector<Cell> row_;
};

} // namespace rtf
