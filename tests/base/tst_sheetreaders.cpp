/*
 * Builds small XLSX and ODS packages in memory from XML fragments, reads them back through the
 * spreadsheet importers and compares the resulting tables as text. Data rows supply the markup and
 * the expected lines; the matching test packs the markup into a ZIP, opens it as a ZipArchive,
 * asks the format predicate and only then calls the reader. cellsOf flattens the CellTable it
 * returns into one string per row, so a single comparison covers row numbers, column positions and
 * cell text. The last test gives other kinds of document to the predicates alone.
 */
#include "fakes/SheetFiles.h"
#include "spreadsheets/import/OdsReader.h"
#include "spreadsheets/import/XlsxReader.h"
#include "spreadsheets/import/ZipArchive.h"

#include <QTest>

namespace {

// "row: A=text | C=text" per row, its empty cells left out, line breaks and tabs as \n and \t.
QStringList cellsOf(const CellTable& table) {
    // A row without any filled cell still gives a line such as "5: ", so empty rows that a reader
    // leaves in its table make the comparison fail.
    QStringList lines;
    for (const TableRow& row : table.rows) {
        QStringList cells;
        // The column letter comes from the index in the row, so a reader has to hold the place of
        // a skipped column with an empty string: index 2 prints as C.
        for (qsizetype column = 0; column < row.cells.size(); ++column)
            if (!row.cells[column].isEmpty())
                cells.append(columnLetters(column) + u'=' + row.cells[column]);
        // arg() runs on the prefix before the cells are joined on, so a percent sign followed by a
        // digit in cell text is not taken for a placeholder. The number is the row's own, not its
        // position in the table, which makes gaps visible.
        QString line = QStringLiteral("%1: ").arg(row.row) + cells.join(QStringLiteral(" | "));
        lines.append(
            line.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t")));
    }
    return lines;
}

QString odsTable(const QString& rows) {
    return QStringLiteral("<table:table table:name=\"Лист1\">") + rows +
           QStringLiteral("</table:table>");
}

// Both placeholders are filled in one arg() call, so markers inside the attributes or the inner
// markup are not substituted again. The attributes go first in the tag, although they are the
// second parameter.
QString odsCell(const QString& inner, const QString& attributes = QString()) {
    return QStringLiteral("<table:table-cell %1>%2</table:table-cell>").arg(attributes, inner);
}

QString odsRow(const QString& cells, const QString& attributes = QString()) {
    return QStringLiteral("<table:table-row %1>%2</table:table-row>").arg(attributes, cells);
}

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data, runs the data slot first and then
// repeats the test for each row it added. Renaming one of a pair without the other breaks the
// link.
class SheetReadersTest : public QObject {
    Q_OBJECT
private slots:
    void xlsxCellsOfEveryKind_data();
    void xlsxCellsOfEveryKind();
    void odsCellsOfEveryKind_data();
    void odsCellsOfEveryKind();
    void theFormatIsToldByTheArchivesParts();
};

// The type and order of the columns must match what the rows stream in, and their names must match
// the QFETCH variables in the test.
void SheetReadersTest::xlsxCellsOfEveryKind_data() {
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("strings");
    QTest::addColumn<QStringList>("cells");
    // A cell of type s holds an index into the shared strings: 0 gives the plain item, 1 the item
    // made of two runs. The space preserved at the end of the first run separates the words, and
    // the text inside rPh must not be added.
    QTest::newRow("shared strings, rich runs joined, phonetic guides left out")
        << QStringList{"<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                       "<c r=\"B1\" t=\"s\"><v>1</v></c></row></sheetData>"}
        << QStringLiteral("<si><t>Тема</t></si><si><r><t xml:space=\"preserve\">Вопрос </t></r>"
                          "<r><rPr><b/></rPr><t>жирный</t></r><rPh sb=\"0\" eb=\"1\"><t>ふ</t>"
                          "</rPh></si>")
        << QStringList{"1: A=Тема | B=Вопрос жирный"};
    // Numbers are put into shortest form rather than copied: 10.0 becomes 10 and
    // 0.30000000000000004 becomes 0.3. Formula cells give their stored value, so E2 reads 30, and
    // the boolean 1 becomes the word ИСТИНА.
    QTest::newRow("inline strings, numbers, cached values of formulas")
        << QStringList{"<sheetData><row r=\"2\">"
                       "<c r=\"A2\" t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r></is></c>"
                       "<c r=\"B2\"><v>10</v></c><c r=\"C2\" t=\"n\"><v>10.0</v></c>"
                       "<c r=\"D2\"><v>2.5</v></c><c r=\"E2\"><f>B2*3</f><v>30</v></c>"
                       "<c r=\"F2\" t=\"str\"><f>\"т\"&amp;\"екст\"</f><v>текст</v></c>"
                       "<c r=\"G2\" t=\"b\"><v>1</v></c><c r=\"H2\"><v>0.30000000000000004</v></c>"
                       "</row></sheetData>"}
        << QString()
        << QStringList{"2: A=ab | B=10 | C=10 | D=2.5 | E=30 | F=текст | G=ИСТИНА | H=0.3"};
    // A cell without a reference goes one column after the previous one, so the 3 after B7 lands
    // in C. A row without a number follows the last row, here 7, and its first cell starts at A.
    QTest::newRow("cells and rows the file skips, and ones without a reference")
        << QStringList{"<sheetData><row r=\"3\"><c r=\"C3\"><v>1</v></c></row>"
                       "<row r=\"7\"><c r=\"B7\"><v>2</v></c><c><v>3</v></c></row>"
                       "<row><c><v>4</v></c><c r=\"D8\"/></row></sheetData>"}
        << QString() << QStringList{"3: C=1", "7: B=2 | C=3", "8: A=4"};
    // A2:A4 carries its text into rows 3 and 4. C2:D3 fills C3, a cell the row's markup lacks, but
    // leaves column D empty. E5:E9 has no text and must not create rows 5 to 9.
    QTest::newRow("a merged topic counts for every row of the merge, and only down")
        << QStringList{"<sheetData>" + xlsxTextRow(2, {"Реки", "1", "x"}) +
                       xlsxTextRow(3, {"", "2"}) + xlsxTextRow(4, {"", "3"}) +
                       "</sheetData><mergeCells count=\"3\"><mergeCell ref=\"A2:A4\"/>"
                       "<mergeCell ref=\"C2:D3\"/><mergeCell ref=\"E5:E9\"/></mergeCells>"}
        << QString()
        << QStringList{"2: A=Реки | B=1 | C=x", "3: A=Реки | B=2 | C=x", "4: A=Реки | B=3"};
    QTest::newRow("the first sheet in the workbook's order, the second ignored")
        << QStringList{"<sheetData>" + xlsxTextRow(1, {"первый"}) + "</sheetData>",
                       "<sheetData>" + xlsxTextRow(1, {"второй"}) + "</sheetData>"}
        << QString() << QStringList{"1: A=первый"};
    // _x0041_ decodes to A and _x000D_ to a carriage return, which together with the line feed
    // after it makes one break. The bare carriage return before 3 makes another, so the cell holds
    // three lines.
    QTest::newRow("characters Excel escapes, and its line ends")
        << QStringList{"<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                       "</sheetData>"}
        << QStringLiteral("<si><t>_x0041_1_x000D_\n2\r3</t></si>")
        << QStringList{"1: A=A1\\n2\\n3"};
}

void SheetReadersTest::xlsxCellsOfEveryKind() {
    // An XLSX workbook's first sheet reads into the rows and columns the spreadsheet shows, each
    // cell as the text it shows, merged topics in every row of their merge.
    QFETCH(QStringList, sheets);
    QFETCH(QString, strings);
    QFETCH(QStringList, cells);
    const QByteArray bytes = xlsxWorkbook(sheets, strings);
    const ZipArchive archive(bytes, QString());
    // A failed QVERIFY leaves the test at once, so the reader is not run on a package its
    // predicate rejects.
    QVERIFY(isXlsx(archive));
    QCOMPARE(cellsOf(readXlsx(archive)), cells);
}

void SheetReadersTest::odsCellsOfEveryKind_data() {
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QStringList>("cells");
    // This attribute is joined with others by plain concatenation, so the added pieces must bring
    // their own separating space.
    const QString text = QStringLiteral("office:value-type=\"string\"");
    // The count on text:s gives three spaces, and without a count it gives one. A new paragraph
    // and a line-break element both become a line break, while spans and links add only their
    // text.
    QTest::newRow("paragraphs, spaces, tabs, line breaks and spans; comments left out")
        << odsTable(odsRow(odsCell(
               "<office:annotation><text:p>заметка</text:p></office:annotation>"
               "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c</text:p>"
               "<text:p>d<text:line-break/><text:span text:style-name=\"T1\">e</text:span>"
               "<text:s/><text:a xlink:href=\"x\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">f"
               "</text:a></text:p>",
               text)))
        << QStringList{"1: A=a   b\\tc\\nd\\ne f"};
    // Nothing is collapsed or trimmed: the two literal spaces stay two, and the two at the start
    // of the second paragraph survive.
    QTest::newRow("spaces in the text kept as LibreOffice keeps them")
        << odsTable(odsRow(
               odsCell("<text:p>a  b</text:p><text:p><text:s text:c=\"2\"/>c</text:p>", text)))
        << QStringList{"1: A=a  b\\n  c"};
    // A and C tell the value attribute from the displayed paragraph: 10,00 is shown but 10 is
    // read, and 50% is shown but 0.5 is read.
    QTest::newRow("numbers by their value, cached values of formulas")
        << odsTable(odsRow(
               odsCell("<text:p>10,00</text:p>",
                       "office:value-type=\"float\" office:value=\"10\"") +
               odsCell("<text:p>10</text:p>", "office:value-type=\"float\" office:value=\"10.0\"") +
               odsCell("<text:p>50%</text:p>",
                       "office:value-type=\"percentage\" office:value=\"0.5\"") +
               odsCell("<text:p>20</text:p>", "table:formula=\"of:=[.A1]*2\" "
                                              "office:value-type=\"float\" office:value=\"20\"") +
               odsCell("<text:p>ab</text:p>",
                       "table:formula=\"of:=&quot;a&quot;&amp;&quot;b&quot;\" " + text) +
               odsCell("<text:p>ИСТИНА</text:p>",
                       "office:value-type=\"boolean\" office:boolean-value=\"true\"")))
        << QStringList{"1: A=10 | B=10 | C=0.5 | D=20 | E=ab | F=ИСТИНА"};
    // Two x cells and 1000 empty ones put y in column 1003, which is ALO: 1*676 + 12*26 + 15. The
    // last row element stands for 1048572 rows of 16384 empty cells, over 17 billion in all, so
    // trailing empties have to be dropped rather than expanded.
    QTest::newRow("repeated columns and rows, and empty ones to the sheet's end")
        << odsTable(
               odsRow(odsCell("<text:p>x</text:p>", text + " table:number-columns-repeated=\"2\"") +
                      odsCell(QString(), "table:number-columns-repeated=\"1000\"") +
                      odsCell("<text:p>y</text:p>", text) +
                      odsCell(QString(), "table:number-columns-repeated=\"15000\"")) +
               odsRow(odsCell("<text:p>z</text:p>", text), "table:number-rows-repeated=\"2\"") +
               odsRow(odsCell(QString(), "table:number-columns-repeated=\"16384\""),
                      "table:number-rows-repeated=\"1048572\""))
        << QStringList{"1: A=x | B=x | ALO=y", "2: A=z", "3: A=z"};
    // A cell covered by a row span takes the topic's text even when it has hidden text of its own.
    // A cell covered by a column span stays empty but still takes up its column, so the 4 lands in
    // C, not B.
    QTest::newRow("a topic spanning rows, with the cells it covers")
        << odsTable(
               odsRow(odsCell("<text:p>Реки</text:p>", text + " table:number-rows-spanned=\"3\"") +
                      odsCell("<text:p>1</text:p>", text)) +
               odsRow("<table:covered-table-cell/>" + odsCell("<text:p>2</text:p>", text)) +
               odsRow("<table:covered-table-cell><text:p>скрыто</text:p>"
                      "</table:covered-table-cell>" +
                      odsCell("<text:p>3</text:p>", text)) +
               odsRow(odsCell("<text:p>широкая</text:p>",
                              text + " table:number-columns-spanned=\"2\"") +
                      "<table:covered-table-cell/>" + odsCell("<text:p>4</text:p>", text)))
        << QStringList{"1: A=Реки | B=1", "2: A=Реки | B=2", "3: A=Реки | B=3",
                       "4: A=широкая | C=4"};
    // Row numbers run on through the header and group elements, and the repeated table-column is
    // not counted as cells.
    QTest::newRow("rows in header rows and groups; the second table ignored")
        << "<table:table table:name=\"Вопросы\"><table:table-column "
           "table:number-columns-repeated=\"3\"/><table:table-header-rows>" +
               odsTextRow({"h"}) + "</table:table-header-rows><table:table-row-group>" +
               odsTextRow({"g"}) + "</table:table-row-group></table:table>" +
               odsTable(odsTextRow({"другой лист"}))
        << QStringList{"1: A=h", "2: A=g"};
}

void SheetReadersTest::odsCellsOfEveryKind() {
    // An OpenDocument spreadsheet's first table reads into the rows and columns the spreadsheet
    // shows, each cell as the text it shows, repetitions and spans counted as they stand.
    QFETCH(QString, tables);
    QFETCH(QStringList, cells);
    const QByteArray bytes = odsSpreadsheet(tables);
    const ZipArchive archive(bytes, QString());
    QVERIFY(isOds(archive));
    // An ODS package must also fail the XLSX predicate, so that asking isXlsx first does not claim
    // it.
    QVERIFY(!isXlsx(archive));
    QCOMPARE(cellsOf(readOds(archive)), cells);
}

void SheetReadersTest::theFormatIsToldByTheArchivesParts() {
    // A zip is XLSX or ODS by the parts it holds, not by being a zip.
    const QByteArray document =
        zipArchive({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                    {QStringLiteral("content.xml"), "<office:document-content/>"}});
    // The text document has a content.xml and an OpenDocument mimetype, so neither the part's
    // presence nor the format family is enough for isOds.
    const ZipArchive text(document, QString());
    QVERIFY(!isOds(text));
    QVERIFY(!isXlsx(text));
    const QByteArray word = zipArchive({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                        {QStringLiteral("word/document.xml"), "<w:document/>"}});
    // [Content_Types].xml belongs to Word packages as well, so finding it must not make an archive
    // count as a workbook.
    const ZipArchive wordArchive(word, QString());
    QVERIFY(!isOds(wordArchive));
    QVERIFY(!isXlsx(wordArchive));
}

QTEST_APPLESS_MAIN(SheetReadersTest)
#include "tst_sheetreaders.moc"
