/*
 * Reads sheets and zip archives back into plain strings, so that tests can check what was written.
 * sheetCells() picks a reader by the file's suffix; the XLSX and ODS readers fetch their XML with
 * zipEntry(), walk it once and pad or repeat cells into a grid, and the CSV reader relies on the
 * project's readCsv(). All three pass through trimRows(), which makes grids from different formats
 * comparable. sheetSummaryOf() gives the matching view of a model, one line a slot. Each zip
 * function opens the archive anew and closes it through Zip.
 */
#include "fakes/SheetReading.h"

#include "spreadsheets/export/QuestionParts.h"
#include "spreadsheets/import/CsvReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <unzip.h>
#ifdef Q_OS_WIN
#include <iowin32.h>
#endif

#include <memory>

namespace {

// Lets unique_ptr close the archive on every way out of a function; it is not called for a null
// handle, which is what a failed open leaves.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

Zip openZip(const QString& archive) {
#ifdef Q_OS_WIN
    // By its wide name: a narrow one goes through the ANSI code page, which cannot name every file.
    zlib_filefunc64_def functions;
    // Fills the table with file functions that take a wide path; the pointer passed to unzOpen2_64
    // below is read as one only because of them.
    fill_win32_filefunc64W(&functions);
    return Zip(unzOpen2_64(reinterpret_cast<const wchar_t*>(archive.utf16()), &functions));
#else
    return Zip(unzOpen64(QFile::encodeName(archive).constData()));
#endif
}

// The name of the entry the archive stands on, or an empty string if its record cannot be read. A
// caller that also wants the record passes info; otherwise it goes to a local one and is dropped.
QString currentName(unzFile zip, unz_file_info64* info = nullptr) {
    unz_file_info64 own;
    char name[512];
    if (unzGetCurrentFileInfo64(zip, info ? info : &own, name, sizeof name, nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return QString();
    return QString::fromUtf8(name);
}

void trimRow(QStringList& row) {
    while (!row.isEmpty() && row.constLast().isEmpty())
        row.removeLast();
}

// Rows are trimmed first, so that a row of only empty cells becomes an empty list and can then be
// dropped from the end. Empty rows between filled ones stay, as they hold the places of the rows
// below.
void trimRows(QList<QStringList>& rows) {
    for (QStringList& row : rows)
        trimRow(row);
    while (!rows.isEmpty() && rows.constLast().isEmpty())
        rows.removeLast();
}

// "C12" -> column 2, row 11, both counted from 0.
std::pair<int, int> cellPlace(const QString& reference) {
    // Letters are read as base 26 with A = 1, and k stops at the first digit. "AB7" gives 1, then
    // 1 * 26 + 2 = 28, so column 27 and row 6. Letters must be capitals.
    int column = 0;
    qsizetype k = 0;
    for (; k < reference.size() && reference[k].isLetter(); ++k)
        column = column * 26 + (reference[k].unicode() - u'A' + 1);
    return {column - 1, reference.mid(k).toInt() - 1};
}

// The texts of the si items, in order, since cells refer to them by index. An item may be split
// into several t elements, one for each formatted run, so they are joined until the item ends. If
// the archive has no such part, zipEntry() returns "@none", which is no XML, and the list stays
// empty.
QStringList sharedStrings(const QString& path) {
    QStringList strings;
    QXmlStreamReader xml(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            current.clear();
        else if (xml.isStartElement() && xml.name() == u"t")
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == u"si")
            strings << current;
    }
    return strings;
}

QList<QStringList> xlsxCells(const QString& path) {
    const QStringList strings = sharedStrings(path);
    QList<QStringList> rows;
    // The sheet is taken by its fixed entry name, without following the workbook's relationships.
    QXmlStreamReader xml(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"c")
            continue;
        // The place comes from the cell's own reference, not from counting, because a sheet may
        // leave out empty cells and rows.
        const auto [column, row] =
            cellPlace(xml.attributes().value(QStringLiteral("r")).toString());
        // With t="s" the value is an index into the shared strings instead of the text itself.
        const bool shared = xml.attributes().value(QStringLiteral("t")) == u"s";
        QString value;
        // Walks to the end of this cell and takes the text of its v element; a cell without one
        // stays empty.
        while (!(xml.isEndElement() && xml.name() == u"c") && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v")
                value = xml.readElementText();
        }
        // An index outside the list gives an empty string.
        if (shared)
            value = strings.value(value.toInt());
        // Grows the grid up to the cell's place. A sheet with C12 alone gets 12 rows, the last
        // with 3 cells, the first two empty.
        while (rows.size() <= row)
            rows.append(QStringList());
        while (rows[row].size() <= column)
            rows[row].append(QString());
        rows[row][column] = value;
    }
    trimRows(rows);
    return rows;
}

// A cell's text: its paragraphs as lines, with the spaces and tabs their elements stand for.
QString odsCellText(QXmlStreamReader& xml) {
    QStringList lines;
    QString line;
    // The reader already stands on the cell's start tag, so depth begins at 1 and reaches 0 at its
    // end tag, however deep the elements inside are nested. The caller can then go on with the
    // next cell.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        // OpenDocument writes runs of spaces as s elements with a count: c="3" adds three, and a
        // missing c reads as 0 and is raised to 1. Clearing at each p drops white space that stood
        // between paragraphs.
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"p")
                line.clear();
            else if (xml.name() == u"s")
                line += QString(qMax(1, xml.attributes().value(QStringLiteral("c")).toInt()), u' ');
            else if (xml.name() == u"tab")
                line += u'\t';
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"p")
                lines << line;
        } else if (xml.isCharacters()) {
            line += xml.text();
        }
    }
    return lines.join(u'\n');
}

QList<QStringList> odsCells(const QString& path) {
    QList<QStringList> rows;
    QXmlStreamReader xml(zipEntry(path, QStringLiteral("content.xml")));
    bool inFirstTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The prefix is checked too, so that an element named table in another namespace does not
        // count. The flag is not reset, so the next table ends the reading.
        if (xml.isStartElement() && xml.name() == u"table" && xml.prefix() == u"table") {
            if (inFirstTable || !rows.isEmpty())
                break;
            inFirstTable = true;
        } else if (xml.isStartElement() && xml.name() == u"table-row") {
            // A missing attribute reads as 0, which qMax turns into a single row.
            const int repeated =
                qMax(1, xml.attributes().value(QStringLiteral("number-rows-repeated")).toInt());
            QStringList row;
            while (!(xml.isEndElement() && xml.name() == u"table-row") && !xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != u"table-cell")
                    continue;
                const int columns = qMax(
                    1, xml.attributes().value(QStringLiteral("number-columns-repeated")).toInt());
                const QString text = odsCellText(xml);
                for (int k = 0; k < columns; ++k)
                    row << text;
            }
            // Trimming before repeating drops the empty cells that fill a row up to the sheet's
            // edge.
            trimRow(row);
            for (int k = 0; k < repeated && !row.isEmpty(); ++k)
                rows << row;
            // A row without text is added once, whatever its repeat count, so a filler row
            // repeated down to the sheet's end does not become a huge list.
            if (row.isEmpty())
                rows << QStringList();
        }
    }
    trimRows(rows);
    return rows;
}

// A file that cannot be opened gives no rows, just as an empty one does.
QList<QStringList> csvCells(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const TableRow& row : readCsv(file.readAll()).cells.rows)
        rows << row.cells;
    trimRows(rows);
    return rows;
}

} // namespace

QStringList zipEntryNames(const QString& archive) {
    const Zip zip = openZip(archive);
    QStringList names;
    if (!zip)
        return names;
    // minizip returns a code other than UNZ_OK after the last entry, which ends the loop just as
    // an error would.
    for (int result = unzGoToFirstFile(zip.get()); result == UNZ_OK;
         result = unzGoToNextFile(zip.get()))
        names << currentName(zip.get());
    return names;
}

QByteArray zipEntry(const QString& archive, const QString& name) {
    const Zip zip = openZip(archive);
    // The entry has to be located before it can be opened, and opened before it can be read. The 1
    // asks for names to match in letter case.
    if (!zip || unzLocateFile(zip.get(), name.toUtf8().constData(), 1) != UNZ_OK ||
        unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return "@none";
    QByteArray bytes;
    char buffer[16384];
    // The read returns 0 at the end of the entry and a negative number on an error; both end the
    // loop. An entry of 40000 bytes takes reads of 16384, 16384 and 7232.
    for (int read; (read = unzReadCurrentFile(zip.get(), buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, read);
    unzCloseCurrentFile(zip.get());
    return bytes;
}

bool zipEntryStored(const QString& archive, const QString& name) {
    const Zip zip = openZip(archive);
    unz_file_info64 info{};
    // The order matters: currentName() fills info for the located entry, and only then does its
    // method mean anything. Method 0 is the zip format's "stored". A missing entry or archive
    // gives false.
    return zip && unzLocateFile(zip.get(), name.toUtf8().constData(), 1) == UNZ_OK &&
           !currentName(zip.get(), &info).isEmpty() && info.compression_method == 0;
}

// Letter case in the suffix does not matter, and a suffix other than xlsx or ods is read as CSV.
QList<QStringList> sheetCells(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return xlsxCells(path);
    if (suffix == u"ods")
        return odsCells(path);
    return csvCells(path);
}

QStringList sheetSummaryOf(const BaseModel& model) {
    QStringList lines;
    for (int r = 1; r <= model.topicCount(); ++r) {
        for (int c = 1; c <= model.costCount(); ++c) {
            const BaseQuestion& question = model.question(r, c);
            const QuestionParts parts = questionParts(*question.text);
            // As RGB32, a picture gives the same hash whatever pixel format it is held in. A slot
            // without a picture gives 0x0 and the hash of no bytes.
            const QImage picture = question.picture.convertToFormat(QImage::Format_RGB32);
            const QByteArray pixels(reinterpret_cast<const char*>(picture.constBits()),
                                    picture.sizeInBytes());
            lines << QStringList{model.topic(r),
                                 QString::number(model.cost(c)),
                                 QString::number(question.rightAnswer),
                                 parts.question,
                                 QStringList(parts.answers.begin(), parts.answers.end()).join(u'|'),
                                 QStringLiteral("%1x%2 %3")
                                     .arg(picture.width())
                                     .arg(picture.height())
                                     .arg(QString::fromLatin1(
                                         QCryptographicHash::hash(pixels, QCryptographicHash::Md5)
                                             .toHex()))}
                         .join(QStringLiteral(" / "));
        }
    }
    return lines;
}
