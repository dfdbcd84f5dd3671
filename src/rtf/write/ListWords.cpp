/*
 * Numbers each QTextList from 1 and writes its items and definition in several forms side by side.
 * number stores the list's style, affixes and indent when it first meets the list; writeTables
 * turns the stored entries into the header's tables, and writeItemStart writes the marker text,
 * the older words and the \ls reference for an item. Lists have to be declared before writeTables
 * runs, or an \ls would point at no override. numberingOf alone decides between number and bullet,
 * and a null word means bullet in all the writing methods.
 */
#include "rtf/write/ListWords.h"

#include "rtf/write/CharacterWords.h"
#include "rtf/write/ParagraphWords.h"
#include "rtf/write/RtfOutput.h"

#include <QTextBlock>
#include <QTextList>

namespace rtf {

namespace {

struct Numbering {
    // The \pn word for the style, or nullptr for a bullet.
    const char* olderWord;
    // \levelnfc of the list table.
    int levelFormat;
};

constexpr int BulletLevelFormat = 23;

Numbering numberingOf(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListDecimal:
        return {"pndec", 0};
    case QTextListFormat::ListUpperRoman:
        return {"pnucrm", 1};
    case QTextListFormat::ListLowerRoman:
        return {"pnlcrm", 2};
    case QTextListFormat::ListUpperAlpha:
        return {"pnucltr", 3};
    case QTextListFormat::ListLowerAlpha:
        return {"pnlcltr", 4};
    // The bullet styles end up here, and so does any style without a case above, which is then
    // written as a bullet.
    default:
        return {nullptr, BulletLevelFormat};
    }
}

QString bulletOf(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    default:
        return QStringLiteral("\u2022");
    }
}

// Qt numbers with a full stop after the number unless the list says otherwise.
QString suffixOf(const QTextListFormat& format) {
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                             : QStringLiteral(".");
}

// A list level's text counts its characters in one byte and ends at a semicolon.
constexpr qsizetype MaxLevelAffixLength = 100;

// The cut keeps the length within its byte: a prefix and a suffix of 100 characters with the
// number's placeholder between them make 201. The semicolon goes because it would end the level
// text early.
QString levelTextPart(QString text) {
    text.remove(u';');
    text.truncate(MaxLevelAffixLength);
    return text;
}

// The marker looks like the text it stands before. An item that is empty or opens with an image
// has no such text, so the block's format is used.
QTextCharFormat markerFormat(const QTextBlock& block) {
    const QTextBlock::iterator first = block.begin();
    if (!first.atEnd() && !first.fragment().charFormat().isImageFormat())
        return first.fragment().charFormat();
    return block.charFormat();
}

} // namespace

// Lists are told apart by address, so declare and each item of the same list get the same number.
// The number is taken after the entry is added: the first list is 1 and lies at lists_[0].
int ListWords::number(const QTextList& list) {
    const auto found = numbers_.constFind(&list);
    if (found != numbers_.constEnd())
        return *found;
    const QTextListFormat format = list.format();
    lists_.push_back(List{format.style(), format.numberPrefix(), suffixOf(format),
                          twips(listIndent(list, indentWidth_))});
    const int number = int(lists_.size());
    numbers_.insert(&list, number);
    return number;
}

void ListWords::writeItemStart(RtfOutput& output, const QTextBlock& block,
                               CharacterWords& characters) {
    const QTextList& textList = *block.textList();
    // number may add to lists_ and move its entries, so the reference into it is taken only
    // afterwards.
    const int listNumber = number(textList);
    const List& list = lists_[size_t(listNumber - 1)];
    const bool bullet = numberingOf(list.style).olderWord == nullptr;
    const QTextCharFormat format = markerFormat(block);

    output.openGroup();
    output.word("pntext");
    characters.write(output, format);
    // itemText already includes the prefix and suffix, as in "3.", so neither is added here.
    output.text(bullet ? bulletOf(list.style) : textList.itemText(block));
    output.word("tab");
    output.closeGroup();
    writeOlderListWords(output, list, characters.fontNumber(format));
    output.word("ls", listNumber);
}

// A bullet goes out as the text before the number, with no number word, start or text after. A
// decimal list with the affixes "(" and ")" gives pnlvlbody, pnstart1 and pndec, then "(" in
// pntxtb and ")" in pntxta. An empty affix gets no group.
void ListWords::writeOlderListWords(RtfOutput& output, const List& list,
                                    std::optional<int> font) const {
    const char* numberWord = numberingOf(list.style).olderWord;
    output.openIgnorableGroup("pn");
    output.word(numberWord ? "pnlvlbody" : "pnlvlblt");
    if (font)
        output.word("pnf", *font);
    output.word("pnindent", list.indentTwips);
    output.word("pnhang");
    if (numberWord) {
        output.word("pnstart", 1);
        output.word(numberWord);
    }
    const QString before = numberWord ? list.prefix : bulletOf(list.style);
    if (!before.isEmpty()) {
        output.openGroup();
        output.word("pntxtb");
        output.text(before);
        output.closeGroup();
    }
    if (numberWord && !list.suffix.isEmpty()) {
        output.openGroup();
        output.word("pntxta");
        output.text(list.suffix);
        output.closeGroup();
    }
    output.closeGroup();
}

// Two links lead from a paragraph to its list: \ls names an override, and the override's \listid
// names the list. Both use index + 1, the value that number gave out, so the list at index 0 is
// \listid1 and \ls1.
void ListWords::writeTables(RtfOutput& output) const {
    if (lists_.empty())
        return;
    output.openIgnorableGroup("listtable");
    for (size_t index = 0; index < lists_.size(); ++index) {
        output.endLine();
        output.openGroup();
        output.word("list");
        output.word("listtemplateid", int(index + 1));
        // Declares a list of a single level, which is why writeLevel is called once for each list.
        output.word("listsimple", 1);
        writeLevel(output, lists_[index]);
        output.word("listid", int(index + 1));
        output.closeGroup();
    }
    output.closeGroup();
    output.endLine();
    output.openIgnorableGroup("listoverridetable");
    for (size_t index = 0; index < lists_.size(); ++index) {
        output.openGroup();
        output.word("listoverride");
        output.word("listid", int(index + 1));
        // No level is overridden, so the list's own definition applies unchanged.
        output.word("listoverridecount", 0);
        output.word("ls", int(index + 1));
        output.closeGroup();
    }
    output.closeGroup();
    output.endLine();
}

// \leveltext starts with its length and marks where the number goes with \'00; \levelnumbers
// gives that place.
void ListWords::writeLevel(RtfOutput& output, const List& list) const {
    const Numbering numbering = numberingOf(list.style);
    output.openGroup();
    output.word("listlevel");
    output.word("levelnfc", numbering.levelFormat);
    output.word("levelnfcn", numbering.levelFormat);
    output.word("leveljc", 0);
    output.word("leveljcn", 0);
    // 0 puts a tab after the number, matching the \tab in \pntext.
    output.word("levelfollow", 0);
    output.word("levelstartat", 1);
    output.openGroup();
    output.word("leveltext");
    if (numbering.olderWord) {
        const QString prefix = levelTextPart(list.prefix);
        const QString suffix = levelTextPart(list.suffix);
        // The length counts the placeholder as one character: "(" and ")" give 1 + 1 + 1 = 3.
        // \levelnumbers below counts places from 1, so the placeholder after "(" is at 2. Both use
        // the shortened affixes, as the text does.
        output.hexEscape(static_cast<unsigned char>(prefix.size() + 1 + suffix.size()));
        output.text(prefix);
        output.hexEscape(0);
        output.text(suffix);
        output.text(u";");
        output.closeGroup();
        output.openGroup();
        output.word("levelnumbers");
        output.hexEscape(static_cast<unsigned char>(prefix.size() + 1));
    } else {
        // A bullet has no placeholder, so \levelnumbers gets no place and holds just its
        // semicolon.
        const QString bullet = bulletOf(list.style);
        output.hexEscape(static_cast<unsigned char>(bullet.size()));
        output.text(bullet);
        output.text(u";");
        output.closeGroup();
        output.openGroup();
        output.word("levelnumbers");
    }
    output.text(u";");
    output.closeGroup();
    // The negative first line hangs the marker one level to the left of the text, as
    // writeParagraphFormat does for the items. With an indentWidth of 40, a list of indent 1 gets
    // \fi-600 and \li600.
    output.word("fi", -twips(indentWidth_));
    output.word("li", list.indentTwips);
    output.closeGroup();
}

} // namespace rtf
