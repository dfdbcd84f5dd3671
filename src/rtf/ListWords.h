#pragma once

#include <QHash>
#include <QString>
#include <QTextListFormat>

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
    explicit ListWords(double indentWidth) : m_indentWidth(indentWidth) {}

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
    void writeOlderListWords(RtfOutput& output, const List& list, int font) const;
    void writeLevel(RtfOutput& output, const List& list) const;

    double m_indentWidth;
    std::vector<List> m_lists;
    QHash<const QTextList*, int> m_numbers;
};

} // namespace rtf
