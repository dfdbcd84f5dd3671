/*
 * Checks that importing a damaged or memory-filling spreadsheet ends in a SpreadsheetError with a
 * one-line message. The helpers build XLSX and ODS content in memory, the data slot pairs each
 * file with the start of its expected message, and the test slot imports the bytes and compares.
 * Most rows go past one limit while staying below the others, so that the message shows which
 * check stopped the file. The limits are written out as numbers in the messages, so changing one
 * in the importer means changing its row here.
 */
#include "base_reading/io/Errors.h"
#include "fakes/SheetFiles.h"
#include "spreadsheets/import/SheetLimits.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QTest>
#include <QtEndian>

namespace {

// Both the name of the entry in the archive and the name quoted in messages. The workbook's
// relationship to "worksheets/sheet1.xml" is relative to xl/ and has to lead here.
const QString SheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// The rows go in as raw XML with no escaping, so callers pass complete table:table-row elements.
QString odsTable(const QString& rows) {
    return QStringLiteral("<table:table table:name=\"Лист1\">") + rows +
           QStringLiteral("</table:table>");
}

// %1 takes further attributes, such as a repeat count, or an empty string for a plain cell. The
// text x matters: the row limit is about rows with text.
const QString OdsText = QStringLiteral(
    "<table:table-cell office:value-type=\"string\" %1><text:p>x</text:p></table:table-cell>");

// Sets the sizes an archive declares for its entry name, in its local header and in its central
// directory, to size: a zip bomb that lies about what it unpacks to.
QByteArray declaringSize(QByteArray zip, const QByteArray& name, quint32 size) {
    // In a local header the unpacked size stands at byte 22 and the name at byte 30. The name is
    // compared because other entries have the same signature. Each search resumes after the 4
    // signature bytes.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        if (zip.mid(at + 30, name.size()) == name)
            qToLittleEndian(size, zip.data() + at + 22);
    // The central directory repeats the size, here at byte 24 with the name at byte 46. Both
    // copies are changed, so that they agree with each other and differ only from the data.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        if (zip.mid(at + 46, name.size()) == name)
            qToLittleEndian(size, zip.data() + at + 24);
    return zip;
}

// A workbook whose sheet unpacks to more than a part may: spaces that deflate to a few hundred
// kilobytes.
QByteArray bombSheet() {
    // The two worksheet tags add 11 + 12 bytes to the spaces, so the part goes past
    // MaxUnpackedPartSize by just 23 bytes.
    const QByteArray relationships =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zipArchive(
        {{"[Content_Types].xml", "<Types/>"},
         {"xl/workbook.xml", "<workbook xmlns:r=\"" + relationships +
                                 "\"><sheets><sheet r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" "
                                        "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {SheetPart, "<worksheet>" + QByteArray(MaxUnpackedPartSize, ' ') + "</worksheet>"}});
}

} // namespace

class HostileSheetsTest : public QObject {
    Q_OBJECT
private slots:
    void hostileFilesStopAtALimit_data();
    void hostileFilesStopAtALimit();
};

// The failure column holds the message without the file name in front, and it may be just the
// beginning of the message.
void HostileSheetsTest::hostileFilesStopAtALimit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    const QByteArray bomb = bombSheet();
    QTest::newRow("zip bomb") << bomb
                              << QStringLiteral("часть «%1» больше 64 МБ в распакованном виде — "
                                                "это не таблица вопросов")
                                     .arg(SheetPart);
    // The part claims 1000 bytes and unpacks to over 64 MB. The expected message is that of a
    // damaged archive, not of the size limit, so the mismatch has to be noticed first.
    QTest::newRow("zip bomb that declares a small size")
        << declaringSize(bomb, SheetPart.toUtf8(), 1000)
        << QStringLiteral("часть «%1» архива повреждена").arg(SheetPart);
    QList<ZipEntry> entries;
    // The loop includes MaxZipEntries itself and so makes one entry more than allowed. The entries
    // are empty, which leaves their number as the only excess.
    for (int n = 0; n <= MaxZipEntries; ++n)
        entries.append({QStringLiteral("f%1").arg(n), QByteArray()});
    QTest::newRow("too many entries")
        << zipArchive(entries) << QStringLiteral("в архиве больше 10000 файлов — это не таблица");
    // A single row element stands for 1,000,000 rows, ten times the limit, so the repeat count has
    // to be checked before the rows are laid out.
    QTest::newRow("a row of text repeated past the rows")
        << odsSpreadsheet(odsTable("<table:table-row table:number-rows-repeated=\"1000000\">" +
                                   OdsText.arg("") + "</table:table-row>"))
        << QStringLiteral("в листе больше 100000 строк с текстом — это не таблица вопросов");
    // 200 rows of 10000 cells are 2,000,000 cells, twice the limit, while the rows and the columns
    // taken alone are within theirs.
    QTest::newRow("a cell repeated past the cells")
        << odsSpreadsheet(odsTable("<table:table-row table:number-rows-repeated=\"200\">" +
                                   OdsText.arg("table:number-columns-repeated=\"10000\"") +
                                   "</table:table-row>"))
        << QStringLiteral("в листе больше 1000000 ячеек — это не таблица вопросов");
    // Column letters count in base 26 with A as 1: XFE is 24 * 676 + 6 * 26 + 5 = 16385, one past
    // the last column, XFD.
    QTest::newRow("a cell past the last column")
        << xlsxWorkbook({"<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"})
        << QStringLiteral("столбец 16385-й — за пределами листа: в листе не больше 16384 столбцов");
    // Sixty-one letters give a column number that no built-in integer holds. The reference has to
    // be refused as malformed, not wrapped round to some valid column.
    QTest::newRow("a reference of many letters")
        << xlsxWorkbook({"<sheetData><row><c r=\"" + QString(60, u'A') +
                         "B1\"><v>1</v></c></row></sheetData>"})
        << QStringLiteral("часть «%1»: неверная ссылка на ячейку «%2B1»")
               .arg(SheetPart, QString(60, u'A'));
    // The cell has no reference of its own, so the number on the row is what places it outside the
    // sheet.
    QTest::newRow("a cell past the last row")
        << xlsxWorkbook({"<sheetData><row r=\"99999999\"><c><v>1</v></c></row></sheetData>"})
        << QStringLiteral("строка 99999999 — за пределами листа: в листе не больше 16777216 строк");
    // Each merge covers 90000 cells, so eleven make 990,000 and the twelfth brings the sum to
    // 1,080,000. They cover the same cells, so the limit has to count the areas added up, not the
    // distinct cells.
    QTest::newRow("merges that cover the sheet over and over")
        << xlsxWorkbook({"<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                         "<mergeCells>" +
                         QStringLiteral("<mergeCell ref=\"A1:A90000\"/>").repeated(12) +
                         "</mergeCells>"})
        << QStringLiteral("объединённые ячейки листа покрывают больше 1000000 ячеек — это не "
                          "таблица вопросов");
    // The 300 nested elements pass the limit of 256 by themselves, whatever stands around them.
    QTest::newRow("deep XML")
        << xlsxWorkbook({"<sheetData><row><c><is>" + QStringLiteral("<r>").repeated(300) +
                         QStringLiteral("</r>").repeated(300) + "</is></c></row></sheetData>"})
        << QStringLiteral("часть «%1»: элементы XML вложены глубже 256 уровней").arg(SheetPart);
    // As written, &lol3; expands to 8 * 10 = 80 copies of "lol", which is small. The row shows
    // that the document type declaration itself is refused, whatever its entities would grow to.
    QTest::newRow("entities that expand a billion times")
        << zipArchive({{"[Content_Types].xml", "<Types/>"},
                       {"xl/workbook.xml",
                        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                        "<workbook>&lol3;</workbook>"}})
        << QStringLiteral("часть «xl/workbook.xml»: в XML есть объявление типа документа (DTD), "
                          "какого не пишут ни Excel, ни LibreOffice");
    // One short element asks for 2,000,000,000 spaces, so the count has to be compared with the
    // cell's limit before the spaces are made.
    QTest::newRow("spaces past the cell's length")
        << odsSpreadsheet(odsTable("<table:table-row>" +
                                   QStringLiteral("<table:table-cell><text:p><text:s "
                                                  "text:c=\"2000000000\"/></text:p>"
                                                  "</table:table-cell>") +
                                   "</table:table-row>"))
        << QStringLiteral("часть «content.xml»: в ячейке больше 1000000 знаков");
    // Shared strings are numbered from 0 and the table holds one, so 0 is the one valid index. The
    // message quotes the index 5 as it stands in the file.
    QTest::newRow("a shared string that is not there")
        << xlsxWorkbook({"<sheetData><row><c r=\"B2\" t=\"s\"><v>5</v></c></row></sheetData>"},
                        "<si><t>один</t></si>")
        << QStringLiteral("часть «%1»: ячейка B2 ссылается на строку №5, которой нет в таблице "
                          "строк")
               .arg(SheetPart);
    // sheetData is never closed. The expected text stops after the colon, so what follows it in
    // the message is not compared.
    QTest::newRow("XML cut short")
        << xlsxWorkbook({"<sheetData><row><c><v>1</v></c></row>"})
        << QStringLiteral("часть «%1»: XML повреждён в строке 1: ").arg(SheetPart);
}

void HostileSheetsTest::hostileFilesStopAtALimit() {
    // A spreadsheet made to fill the memory or the time, or a damaged one, fails at once with one
    // line naming the file and what it goes past, instead of being read.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    // The ODS rows are imported under this .xlsx name too, and still have to fail with messages
    // about their own content.
    const QString file = QStringLiteral("quiz.xlsx");
    try {
        importSpreadsheet(bytes, QString(), file);
        // Reached when the import returns normally, which counts as a failure for each of the
        // rows.
        QFAIL("the file was read");
    } catch (const SpreadsheetError& error) {
        const QString expected = QStringLiteral("«%1»: %2").arg(file, failure);
        // A prefix is compared, since the XML row leaves the end of its message open; the actual
        // message is printed when the check fails.
        QVERIFY2(error.message().startsWith(expected), qPrintable(error.message()));
        QVERIFY2(!error.message().contains(u'\n'), qPrintable(error.message()));
    }
}

// Laying out the questions of a file that passed would need Qt's fonts.
QTEST_MAIN(HostileSheetsTest)
#include "tst_hostile_sheets.moc"
