#include "spreadsheets/import/OdsReader.h"

#include "spreadsheets/import/SheetLimits.h"
#include "spreadsheets/import/TableBuilder.h"
#include "spreadsheets/import/XmlPart.h"
#include "spreadsheets/import/ZipArchive.h"

#include <QList>

#include <algorithm>

namespace {

const QString ContentPart = QStringLiteral("content.xml");
const QString MimetypePart = QStringLiteral("mimetype");

constexpr QStringView OfficeNamespace = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr QStringView TableNamespace = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QStringView TextNamespace = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// A count attribute of rows or columns: 1 when absent. A count that is no positive number is a
// damaged file, not a row to skip. Counts past the sheet's last row are all as far as a count
// needs to go: text after them is past the sheet, and the sums stay far from overflowing.
qint64 countOf(XmlPart& xml, QStringView name) {
    const QString value = xml.attribute(TableNamespace, name);
    if (value.isEmpty())
        return 1;
    bool ok = false;
    const qint64 count = value.toLongLong(&ok);
    if (!ok || count < 1)
        xml.fail(QStringLiteral("число повторов «%1» — не целое положительное").arg(value));
    return std::min(count, MaxSheetRowNumber + 1);
}

// A cell's text as the sheet shows it: its paragraphs one a line, with the spaces, tabs and line
// breaks that ODF keeps as elements. Spaces in the text itself are kept as they stand, as
// LibreOffice writes and reads them, not collapsed as in a text document. Comments and drawings
// anchored in the cell are not its text.
class CellText {
public:
    explicit CellText(XmlPart& xml) : xml_(xml) {}

    QString read() {
        const int depth = xml_.depth();
        bool firstParagraph = true;
        while (xml_.next()) {
            if (xml_.isEnd() && xml_.depth() == depth)
                break;
            if (!xml_.isStart())
                continue;
            if (xml_.namespaceUri() == TextNamespace &&
                (xml_.name() == u"p" || xml_.name() == u"h")) {
                if (!firstParagraph)
                    add(u"\n");
                firstParagraph = false;
                readRuns();
            } else {
                xml_.skipElement();
            }
        }
        return text_;
    }

private:
    void add(QStringView part, qint64 times = 1) {
        if (text_.size() + part.size() * times > MaxCellText)
            xml_.fail(QStringLiteral("в ячейке больше %1 знаков").arg(MaxCellText));
        for (qint64 n = 0; n < times; ++n)
            text_ += part;
    }

    void readRuns() {
        const int depth = xml_.depth();
        while (xml_.next()) {
            if (xml_.isEnd() && xml_.depth() == depth)
                return;
            if (xml_.isText()) {
                add(xml_.text());
                continue;
            }
            if (!xml_.isStart())
                continue;
            if (xml_.namespaceUri() != TextNamespace) {
                xml_.skipElement();
            } else if (xml_.name() == u"s") {
                const QString count = xml_.attribute(TextNamespace, u"c");
                add(u" ", count.isEmpty()
                              ? 1
                              : std::clamp(count.toLongLong(), qint64(0), qint64(MaxCellText) + 1));
            } else if (xml_.name() == u"tab") {
                add(u"\t");
            } else if (xml_.name() == u"line-break") {
                add(u"\n");
            } else if (xml_.name() == u"note" || xml_.name() == u"ruby-text") {
                xml_.skipElement();
            }
            // Spans, links and the like hold text of the cell: their runs are read in turn.
        }
    }

    XmlPart& xml_;
    QString text_;
};

struct OdsCell {
    qint64 column;
    QString text;
    qint64 rowsSpanned;
};

class SheetReader {
public:
    explicit SheetReader(const ZipArchive& archive)
        : xml_(archive.read(ContentPart), archive.file(), ContentPart), table_(archive.file()) {}

    CellTable read() {
        while (xml_.next()) {
            if (xml_.isStart() && xml_.namespaceUri() == TableNamespace &&
                xml_.name() == u"table") {
                readTable();
                break;
            }
        }
        return table_.take();
    }

private:
    void readTable() {
        const int depth = xml_.depth();
        while (xml_.next()) {
            if (xml_.isEnd() && xml_.depth() == depth)
                return;
            if (!xml_.isStart() || xml_.namespaceUri() != TableNamespace)
                continue;
            // Rows may stand in header and group elements, which are read through.
            if (xml_.name() == u"table-row")
                readRow();
            else if (xml_.name() == u"table-column" || xml_.name() == u"shapes")
                xml_.skipElement();
        }
    }

    void readRow() {
        const qint64 repeated = countOf(xml_, u"number-rows-repeated");
        const int depth = xml_.depth();
        QList<OdsCell> cells;
        qint64 column = 0;
        while (xml_.next()) {
            if (xml_.isEnd() && xml_.depth() == depth)
                break;
            if (!xml_.isStart())
                continue;
            const bool covered = xml_.name() == u"covered-table-cell";
            if (xml_.namespaceUri() != TableNamespace ||
                (xml_.name() != u"table-cell" && !covered)) {
                xml_.skipElement();
                continue;
            }
            const qint64 columns = countOf(xml_, u"number-columns-repeated");
            const qint64 rowsSpanned = countOf(xml_, u"number-rows-spanned");
            // A covered cell is hidden under a merge: what it may still hold is not shown.
            const QString text = covered ? (xml_.skipElement(), QString()) : cellText();
            if (!text.isEmpty()) {
                // Every repetition is set, so that a long run of them meets the limit of cells.
                for (qint64 n = 0; n < columns; ++n) {
                    table_.set(row_, column + n, text);
                    cells.append({column + n, text, rowsSpanned});
                    if (rowsSpanned > 1)
                        table_.mergeDown(row_, row_ + rowsSpanned - 1, column + n);
                }
            }
            column += columns;
        }
        // Empty rows repeated to the sheet's end are only counted; rows with text are set again
        // for each repetition, and so meet the limits of rows and cells.
        for (qint64 copy = 1; copy < repeated && !cells.isEmpty(); ++copy) {
            for (const OdsCell& cell : std::as_const(cells)) {
                table_.set(row_ + copy, cell.column, cell.text);
                if (cell.rowsSpanned > 1)
                    table_.mergeDown(row_ + copy, row_ + copy + cell.rowsSpanned - 1, cell.column);
            }
        }
        row_ += repeated;
    }

    QString cellText() {
        const QString type = xml_.attribute(OfficeNamespace, u"value-type");
        if (type == u"float" || type == u"percentage" || type == u"currency") {
            const QString value = xml_.attribute(OfficeNamespace, u"value");
            xml_.skipElement();
            return numberText(value);
        }
        if (type == u"boolean") {
            const QString value = xml_.attribute(OfficeNamespace, u"boolean-value");
            xml_.skipElement();
            return value == u"true" ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
        }
        return CellText(xml_).read();
    }

    XmlPart xml_;
    TableBuilder table_;
    qint64 row_ = 1;
};

} // namespace

bool isOds(const ZipArchive& archive) {
    return archive.contains(MimetypePart) && archive.contains(ContentPart) &&
           archive.read(MimetypePart).trimmed() == "application/vnd.oasis.opendocument.spreadsheet";
}

CellTable readOds(const ZipArchive& archive) {
    return SheetReader(archive).read();
}
