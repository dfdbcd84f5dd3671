/*
 * Reads the first sheet of an XLSX workbook by following its parts: the workbook gives the
 * relationship id of the sheet, the relationships turn that id into a part name and also lead to
 * the shared strings, and the sheet's cells then refer to those strings by index. The strings are
 * therefore loaded before the sheet is read. The sheet is parsed in one forward pass that feeds a
 * TableBuilder, which fills merged ranges at the end. Helpers that consume an element expect the
 * reader on its start and leave it on its end, and the loops that call them depend on this.
 */
#include "spreadsheets/import/XlsxReader.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/SheetLimits.h"
#include "spreadsheets/import/TableBuilder.h"
#include "spreadsheets/import/XmlPart.h"
#include "spreadsheets/import/ZipArchive.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

// Relationship ids are attributes of this namespace, in the transitional and the strict schema.
constexpr QStringView RelationshipNamespaces[] = {
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    u"http://purl.oclc.org/ooxml/officeDocument/relationships"};

// The type is a URI that tells what the part is for; the target is already resolved to a full name
// within the archive.
struct Relationship {
    QString type;
    QString target;
};

// The relationships of a part, by id: the part's own .rels beside it, if any.
QHash<QString, Relationship> relationshipsOf(const ZipArchive& archive, const QString& part) {
    // For "xl/workbook.xml" the folder is "xl/" and the relationships are in
    // "xl/_rels/workbook.xml.rels". A part at the root has no slash: the index of -1 gives an
    // empty folder and the whole name.
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = part.left(slash + 1);
    const QString rels =
        folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> relationships;
    if (!archive.contains(rels))
        return relationships;
    XmlPart xml(archive.read(rels), archive.file(), rels);
    while (xml.next()) {
        if (!xml.isStart() || xml.name() != u"Relationship")
            continue;
        const QString target = xml.attribute({}, u"Target");
        // A target is relative to the part's folder, or to the archive's root after a slash.
        const QString path =
            target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
        // Archive entries are looked up by their exact names, so the path is stored resolved:
        // "worksheets/sheet1.xml" beside the workbook becomes "xl/worksheets/sheet1.xml".
        relationships.insert(xml.attribute({}, u"Id"), {xml.attribute({}, u"Type"), path});
    }
    return relationships;
}

// Tries the namespace of each schema in turn, and returns an empty string when the element has the
// id in neither.
QString relationshipId(const XmlPart& xml) {
    for (const QStringView space : RelationshipNamespaces)
        if (const QString id = xml.attribute(space, u"id"); !id.isEmpty())
            return id;
    return QString();
}

// Excel keeps characters that XML cannot hold as _xHHHH_, and line ends as CR LF.
QString unescaped(QString text) {
    if (text.contains(u"_x")) {
        // Matches do not overlap, so an escaped underscore protects what follows it:
        // "_x005F_x000D_" becomes the literal text "_x000D_" and is not decoded again.
        static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
        QString decoded;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : escape.globalMatch(text)) {
            decoded += QStringView(text).sliced(from, match.capturedStart() - from);
            decoded += QChar(char16_t(match.capturedView(1).toUShort(nullptr, 16)));
            from = match.capturedEnd();
        }
        decoded += QStringView(text).sliced(from);
        text = decoded;
    }
    // Line ends are unified after decoding, because a carriage return may itself have been
    // escaped: "_x000D_" before a line feed becomes CR LF here and then one "\n". Pairs go first,
    // or each would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The text of a shared or inline string: its own <t>, or its rich-text runs' joined, without the
// phonetic guides of East Asian text.
QString stringItem(XmlPart& xml) {
    // The depth tells the item's own end from the ends of the runs and texts nested in it.
    const int depth = xml.depth();
    QString text;
    while (xml.next()) {
        if (xml.isEnd() && xml.depth() == depth)
            break;
        if (!xml.isStart())
            continue;
        // A phonetic guide holds a <t> of its own, so it must be skipped whole, or its reading
        // would be joined to the text.
        if (xml.name() == u"rPh" || xml.name() == u"phoneticPr")
            xml.skipElement();
        else if (xml.name() == u"t")
            text += xml.elementText();
    }
    return unescaped(text);
}

// Cells refer to these strings by position, so an empty item is kept too: dropping it would shift
// each index after it. A workbook without the part gives an empty list, and a cell that still
// refers to a string then fails in cellText.
QStringList sharedStrings(const ZipArchive& archive, const QString& part) {
    QStringList strings;
    if (part.isEmpty() || !archive.contains(part))
        return strings;
    XmlPart xml(archive.read(part), archive.file(), part);
    while (xml.next()) {
        if (!xml.isStart() || xml.name() != u"si")
            continue;
        if (strings.size() >= MaxSharedStrings)
            xml.fail(QStringLiteral("в таблице строк больше %1 строк").arg(MaxSharedStrings));
        strings.append(stringItem(xml));
    }
    return strings;
}

// A position as TableBuilder takes it: the row from 1, the column from 0.
struct CellPlace {
    qint64 row = 0;
    qint64 column = 0;
};

// "C5" as row 5, column 2; nullopt for anything else. Letters past three (XFD is the last column)
// and numbers past nine digits are no cell of a sheet.
std::optional<CellPlace> cellPlace(QStringView reference) {
    qsizetype letters = 0;
    qint64 column = 0;
    // A fourth letter already rules the reference out; counting on would overflow the column.
    while (letters < reference.size() && letters <= 3 && reference[letters] >= u'A' &&
           reference[letters] <= u'Z')
        column = column * 26 + (reference[letters++].unicode() - u'A' + 1);
    // Letters count in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28, which is column 27 from 0,
    // and "XFD" is 16384, the last column within the limit. A fourth letter, a lowercase letter or
    // a "$" leads to nullopt.
    const QStringView digits = reference.sliced(letters);
    if (letters == 0 || letters > 3 || digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    bool ok = false;
    const qint64 row = digits.toLongLong(&ok);
    if (!ok || row < 1)
        return std::nullopt;
    return CellPlace{row, column - 1};
}

// Walks the sheet's XML once, keeping the current row and column so that rows and cells without a
// reference take the place after the one before. It holds the shared strings by reference, so the
// list must outlive it.
class SheetReader {
public:
    SheetReader(const ZipArchive& archive, const QString& part, const QStringList& strings)
        : xml_(archive.read(part), archive.file(), part), strings_(strings),
          table_(archive.file()) {}

    CellTable read() {
        // Elements of no interest are entered rather than skipped, which is how the rows inside
        // <sheetData> and the ranges inside <mergeCells> are reached.
        while (xml_.next()) {
            if (!xml_.isStart())
                continue;
            if (xml_.name() == u"row")
                startRow();
            else if (xml_.name() == u"c")
                readCell();
            else if (xml_.name() == u"mergeCell")
                readMerge();
        }
        return table_.take();
    }

private:
    void startRow() {
        const QString number = xml_.attribute({}, u"r");
        if (number.isEmpty()) {
            ++row_;
        } else {
            bool ok = false;
            row_ = number.toLongLong(&ok);
            if (!ok)
                xml_.fail(QStringLiteral("номер строки «%1» — не число").arg(number));
        }
        // One before the first column, so that a first cell without a reference lands in column 0.
        column_ = -1;
    }

    void readCell() {
        const QString reference = xml_.attribute({}, u"r");
        if (reference.isEmpty()) {
            ++column_;
        } else {
            const std::optional<CellPlace> place = cellPlace(reference);
            if (!place)
                xml_.fail(QStringLiteral("неверная ссылка на ячейку «%1»").arg(reference));
            // The cell's own reference wins over the row element's number, and later cells without
            // a reference continue from it.
            row_ = place->row;
            column_ = place->column;
        }
        const QString type = xml_.attribute({}, u"t");
        QString value;
        QString inlineText;
        // Each child is read to its end below, so an end at this depth can only be the cell's own.
        const int depth = xml_.depth();
        while (xml_.next()) {
            if (xml_.isEnd() && xml_.depth() == depth)
                break;
            if (!xml_.isStart())
                continue;
            if (xml_.name() == u"v")
                value = xml_.elementText();
            else if (xml_.name() == u"is")
                inlineText = stringItem(xml_);
            else
                xml_.skipElement();
        }
        table_.set(row_, column_, cellText(type, value, inlineText, reference));
    }

    // Turns the raw content of a cell into its text by the type attribute; a cell of no type
    // handled here goes to numberText.
    QString cellText(const QString& type, const QString& value, const QString& inlineText,
                     const QString& reference) const {
        // Inline text does not come from <v>, so this case has to precede the test for an empty
        // value.
        if (type == u"inlineStr")
            return inlineText;
        // A cell may carry only formatting. Returning here keeps an empty value from being parsed
        // as a string index and failing the import.
        if (value.isEmpty())
            return QString();
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= strings_.size())
                xml_.fail(QStringLiteral("ячейка %1 ссылается на строку №%2, которой нет в "
                                         "таблице строк")
                              .arg(reference, value));
            // Already unescaped when the table was loaded; a second pass could decode text that
            // was meant literally.
            return strings_[index];
        }
        if (type == u"b")
            return value == u"1" ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
        if (type == u"str" || type == u"e" || type == u"d")
            return unescaped(value);
        return numberText(value);
    }

    void readMerge() {
        const QString range = xml_.attribute({}, u"ref");
        const QStringList corners = range.split(u':');
        const std::optional<CellPlace> first = cellPlace(corners.value(0));
        // A reference to one cell, such as "A2", has a single corner that serves as both first and
        // last.
        const std::optional<CellPlace> last = cellPlace(corners.value(corners.size() - 1));
        if (corners.size() > 2 || !first || !last)
            xml_.fail(QStringLiteral("неверный диапазон объединённых ячеек «%1»").arg(range));
        // Only the first column is filled: "A2:C5" gives the value of A2 to rows 3 to 5 of column
        // A, and nothing to B or C.
        table_.mergeDown(first->row, last->row, first->column);
    }

    XmlPart xml_;
    const QStringList& strings_;
    TableBuilder table_;
    // Zero, so that a first row without a number becomes row 1.
    qint64 row_ = 0;
    qint64 column_ = -1;
};

} // namespace

// Other Office documents have a content-types part as well; the workbook part sets a spreadsheet
// apart.
bool isXlsx(const ZipArchive& archive) {
    return archive.contains(QStringLiteral("[Content_Types].xml")) &&
           archive.contains(WorkbookPart);
}

CellTable readXlsx(const ZipArchive& archive) {
    QString firstSheet;
    {
        XmlPart workbook(archive.read(WorkbookPart), archive.file(), WorkbookPart);
        // A sheet element without a relationship id leaves the string empty, so the search goes on
        // to the next one.
        while (firstSheet.isEmpty() && workbook.next())
            if (workbook.isStart() && workbook.name() == u"sheet")
                firstSheet = relationshipId(workbook);
        if (firstSheet.isEmpty())
            workbook.fail(QStringLiteral("в книге нет ни одного листа"));
    }
    const QHash<QString, Relationship> relationships = relationshipsOf(archive, WorkbookPart);
    const auto sheet = relationships.constFind(firstSheet);
    if (sheet == relationships.cend())
        throw SpreadsheetError(archive.file(),
                               QStringLiteral("часть «%1»: первый лист «%2» не найден среди "
                                              "частей книги")
                                   .arg(WorkbookPart, firstSheet));
    QString stringsPart;
    for (const Relationship& relationship : relationships)
        if (relationship.type.endsWith(u"/sharedStrings"))
            stringsPart = relationship.target;
    const QStringList strings = sharedStrings(archive, stringsPart);
    return SheetReader(archive, sheet->target, strings).read();
}
