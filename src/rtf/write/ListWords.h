#pragma once

#include <QHash>
#include <QString>
#include <QTextListFormat>

#include <optional>
#include <vector>

class QTextBlock;
class QTextList;

namespace rtf {

class CharacterWords;
class RtfOutput;

// Lists are written three ways at once: the item's marker as plain text in \pntext, for readers
// that know no lists; \pn, the older list words that simple rich-text controls read; and \ls
// with a list table, which word processors read and which keeps each list's own numbering.
class ListWords {
public:
    explicit ListWords(double indentWidth) : indentWidth_(indentWidth) {}

    // Numbers the list, so that the list table can be written before the text.
    void declare(const QTextList& list) { number(list); }
    // Opens a list item, after its paragraph format.
    void writeItemStart(RtfOutput& output, const QTextBlock& block, CharacterWords& characters);
    // The list table and its overrides, for the document header; nothing when there are no lists.
    void writeTables(RtfOutput& output) const;

private:
    struct List {
        QTextListFormat::Style style;
        QString prefix;
        QString suffix;
        int indentTwips;
    };

    int number(const QTextList& list);
    void writeOlderListWords(RtfOutput& output, const List& list, std::optional<int> font) const;
    void writeLevel(RtfOutput& output, const List& list) const;

    double indentWidth_;
    std::vector<List> lists_;
    QHash<const QTextList*, int> numbers_;
};

} // namespace rtf
