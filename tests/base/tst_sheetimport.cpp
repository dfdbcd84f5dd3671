/*
 * Writes one quiz as CSV, XLSX and ODS and checks that the importer makes the same base of each,
 * with the CSV import as the yardstick. The helpers turn a Sheet, a plain list of rows, into the
 * bytes of each format; the tests copy the shared quiz and change cells to get merged topics or
 * faults. Faults in cells come back as a list of problems, while a file that is no readable table
 * makes the import throw a SpreadsheetError. Both ways of failing are covered.
 */
#include "base_reading/io/Errors.h"
#include "fakes/ModelSummary.h"
#include "fakes/SheetFiles.h"
#include "fakes/TestFiles.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QDir>
#include <QTest>

namespace {

// A quiz as its cells, a list a row, the header first; cells of digits are numbers.
using Sheet = QList<QStringList>;

// The nine names stand in columns A to I. Tests without a picture take the first eight, and taking
// seven drops the right answer too.
const QStringList Header{"Тема",    "Стоимость", "Вопрос",       "Ответ 1", "Ответ 2",
                         "Ответ 3", "Ответ 4",   "Верный ответ", "Картинка"};

// An empty cell is not a number, since toInt fails on it. The answer decides whether a cell is
// written as a number or as text, so costs and right answers become real numeric cells.
bool isNumber(const QString& cell) {
    bool ok = false;
    cell.toInt(&ok);
    return ok;
}

QByteArray asCsv(const Sheet& sheet) {
    QStringList lines;
    for (const QStringList& row : sheet) {
        QStringList fields;
        // Each field is copied because replace works in place. Quoting all of them lets semicolons
        // and line breaks stand inside: a field holding "Каспий"; is written with its quotes
        // doubled.
        for (QString field : row)
            fields.append(u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"');
        lines.append(fields.join(u';'));
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString xlsxRow(int row, const QStringList& cells) {
    QString xml = QStringLiteral("<row r=\"%1\">").arg(row);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        // Column 0 of row 2 becomes "A2". One letter is enough for columns 0 to 25, so a wider
        // sheet would need more.
        const QString reference = QChar(char16_t(u'A' + column)) + QString::number(row);
        // An empty cell is left out altogether, so the reader has to place the others by their
        // references and not by counting.
        if (cells[column].isEmpty())
            continue;
        // Text is written inline in its cell, so the workbook needs no table of shared strings.
        // Escaping keeps characters such as < and & from breaking the XML.
        xml += isNumber(cells[column])
                   ? QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(reference, cells[column])
                   : QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                         .arg(reference, cells[column].toHtmlEscaped());
    }
    return xml + QStringLiteral("</row>");
}

// The sheet from row firstRow on, with what follows its data (merges).
QByteArray asXlsx(const Sheet& sheet, int firstRow = 1, const QString& after = QString()) {
    QString rows;
    // The row numbers start at firstRow and no element is written for the rows above, so with
    // firstRow 2 the header is row 2 and row 1 is absent.
    for (qsizetype n = 0; n < sheet.size(); ++n)
        rows += xlsxRow(firstRow + int(n), sheet[n]);
    return xlsxWorkbook({"<sheetData>" + rows + "</sheetData>" + after});
}

// The second argument holds extra attributes, such as a row span, for a cell with content; an
// empty cell is returned without them.
QString odsCell(const QString& cell, const QString& more = QString()) {
    // ODS cells carry no reference and are placed by their order, so an empty cell must still be
    // written or those after it would move left.
    if (cell.isEmpty())
        return QStringLiteral("<table:table-cell/>");
    if (isNumber(cell))
        return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\" "
                              "%2><text:p>%1</text:p></table:table-cell>")
            .arg(cell, more);
    QString paragraphs;
    // A line break in a cell is stored as a new paragraph, so "a\nb" becomes two text:p elements.
    for (const QString& line : cell.split(u'\n'))
        paragraphs += QStringLiteral("<text:p>%1</text:p>").arg(line.toHtmlEscaped());
    return QStringLiteral("<table:table-cell office:value-type=\"string\" %1>%2"
                          "</table:table-cell>")
        .arg(more, paragraphs);
}

QByteArray asOds(const Sheet& sheet) {
    QString rows;
    for (const QStringList& row : sheet) {
        // An empty list still gives a row element, which counts as a row of the sheet.
        rows += QStringLiteral("<table:table-row>");
        for (const QString& cell : row)
            rows += odsCell(cell);
        rows += QStringLiteral("</table:table-row>");
    }
    return odsSpreadsheet("<table:table table:name=\"Вопросы\">" + rows + "</table:table>");
}

// Uses Header, so it must stay below it: these constants are initialised in the order they are
// defined. Quiz[n] is row n + 1 of a sheet that starts at row 1. The cells include a line break,
// quotes and a semicolon, which each format stores in its own way.
const Sheet Quiz{
    Header,
    {"Реки", "10", "Самая длинная?\nв Европе", "Волга", "Дунай", "Днепр", "Урал", "1", "map.png"},
    {"Реки", "20", "Впадает в \"Каспий\"; какая?", "Волга", "Дон", "Нева", "Обь", "1", ""},
    {"Горы", "10", "Высшая точка?", "Эльбрус", "Казбек", "Белуха", "Народная", "1", ""},
    {"Горы", "20", "Где Белуха?", "Кавказ", "Алтай", "Урал", "Саяны", "2", ""}};

QStringList problemsOf(const SpreadsheetImport& import) {
    QStringList lines;
    for (const ImportProblem& problem : import.problems)
        lines.append(describeImportProblem(problem));
    return lines;
}

} // namespace

class SheetImportTest : public QObject {
    Q_OBJECT
private slots:
    void aSheetMakesTheBaseItsCsvMakes_data();
    void aSheetMakesTheBaseItsCsvMakes();
    void filesSavedByLibreOfficeMakeTheBaseTheirCsvMakes_data();
    void filesSavedByLibreOfficeMakeTheBaseTheirCsvMakes();
    void problemsNameTheSheetsRowsAndColumns_data();
    void problemsNameTheSheetsRowsAndColumns();
    void theFormatIsToldByContent_data();
    void theFormatIsToldByContent();
};

void SheetImportTest::aSheetMakesTheBaseItsCsvMakes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("xlsx") << asXlsx(Quiz);
    QTest::newRow("ods") << asOds(Quiz);
    Sheet merged = Quiz;
    // A merged area keeps its text in the top cell, so the second row of each topic, 3 and 5,
    // loses its own. The import must take the topic from the cell above, or these rows would have
    // none.
    merged[2][0].clear();
    merged[4][0].clear();
    QTest::newRow("xlsx with its topics merged down their rows")
        << asXlsx(merged, 1,
                  "<mergeCells><mergeCell ref=\"A2:A3\"/><mergeCell ref=\"A4:A5\"/>"
                  "</mergeCells>");
    QString rows;
    for (qsizetype n = 0; n < merged.size(); ++n) {
        rows += QStringLiteral("<table:table-row>");
        for (qsizetype column = 0; column < merged[n].size(); ++column) {
            // Rows 1 and 3 of the list start a topic and span two rows; rows 2 and 4 lie under
            // them. The covered cell written there holds column A's place, so cost stays in column
            // B.
            const bool topic = column == 0 && (n == 1 || n == 3);
            const bool covered = column == 0 && (n == 2 || n == 4);
            rows += covered ? QStringLiteral("<table:covered-table-cell/>")
                            : odsCell(merged[n][column],
                                      topic ? QStringLiteral("table:number-rows-spanned=\"2\"")
                                            : QString());
        }
        rows += QStringLiteral("</table:table-row>");
    }
    QTest::newRow("ods with its topics spanning their rows")
        << odsSpreadsheet("<table:table table:name=\"Вопросы\">" + rows + "</table:table>");
}

void SheetImportTest::aSheetMakesTheBaseItsCsvMakes() {
    // A quiz kept as XLSX or ODS, numbers as numbers and topics merged or not, makes the very base
    // its CSV makes, its picture named by its column.
    QFETCH(QByteArray, bytes);
    BaseFolder folder;
    folder.write(QStringLiteral("map.png"), imageBytes(patternImage(8, 5), "PNG"));
    const SpreadsheetImport fromCsv = importSpreadsheet(asCsv(Quiz), folder.dir.path());
    // Both imports must be free of problems before their bases are compared, or two empty bases
    // would pass as equal.
    QCOMPARE(problemsOf(fromCsv), QStringList());
    const SpreadsheetImport fromSheet = importSpreadsheet(bytes, folder.dir.path());
    QCOMPARE(problemsOf(fromSheet), QStringList());
    QCOMPARE(summaryOf(fromSheet.base), summaryOf(fromCsv.base));
    // Reads the picture itself: its 8 by 5 pixels can come only from map.png, named in the first
    // question's row.
    QCOMPARE(fromSheet.base.question(1, 1).picture.size(), QSize(8, 5));
}

void SheetImportTest::filesSavedByLibreOfficeMakeTheBaseTheirCsvMakes_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << QStringLiteral("libreoffice-quiz.xlsx");
    QTest::newRow("ods") << QStringLiteral("libreoffice-quiz.ods");
}

void SheetImportTest::filesSavedByLibreOfficeMakeTheBaseTheirCsvMakes() {
    // LibreOffice's own XLSX and ODS of a sheet with topics merged down their rows, a formula, two
    // paragraphs in a cell and a second sheet make the base of the CSV that spells every row out
    // (scripts/make-sheet-samples saves them from quiz.fods beside them).
    QFETCH(QString, file);
    // The samples have no picture column, so the last name is dropped.
    const QStringList header = Header.first(8);
    // Repeats each topic where the samples have it merged. The two spaces in «Вторая  строка»
    // matter: OpenDocument collapses a plain run of spaces and stores the extra ones as elements,
    // which the reader has to turn back into spaces.
    const Sheet spelledOut{
        header,
        {"Реки", "10", "Самая длинная река Европы?\nВторая  строка", "Волга", "Дунай", "Днепр",
         "Урал", "1"},
        {"Реки", "20", "Куда впадает «Волга»; куда?", "В Каспий", "В Чёрное", "В Белое",
         "В Азовское", "1"},
        {"Горы", "10", "Высшая точка Европы?", "Эльбрус", "Монблан", "Казбек", "Белуха", "1"},
        {"Горы", "20", "Где гора Белуха?", "Кавказ", "Алтай", "Урал", "Саяны", "2"}};
    const SpreadsheetImport fromCsv = importSpreadsheet(asCsv(spelledOut), QString());
    // The macro is a string literal set by the build, so the compiler joins it to the folder name.
    const SpreadsheetImport fromSheet =
        importSpreadsheetFile(QStringLiteral(ZORVANDEL_TEST_DATA "/sheets/") + file);
    QCOMPARE(problemsOf(fromSheet), QStringList());
    QCOMPARE(summaryOf(fromSheet.base), summaryOf(fromCsv.base));
    QCOMPARE(fromSheet.base.topicCount(), 2);
}

void SheetImportTest::problemsNameTheSheetsRowsAndColumns_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("problems");
    Sheet faulty = Quiz;
    // The test's folder is empty, so a picture name left here would add a problem of its own.
    faulty[1][8].clear();
    faulty[2][1] = QStringLiteral("abc");
    faulty[3][7] = QStringLiteral("5");
    // Both sheets that share this list have their header in row 2, so faulty[n] stands in row n +
    // 2: "abc" in row 4 and the answer 5 in row 5. Since "abc" is no cost, «Реки» has no question
    // at 20, a cost that «Горы» still uses, and that is told at row 3.
    const QStringList told{"строка 3, столбец B «Стоимость»: у темы «Реки» нет вопроса "
                           "стоимостью 20",
                           "строка 4, столбец B «Стоимость»: \"abc\" — не число",
                           "строка 5, столбец H «Верный ответ»: верный ответ 5 — не от 1 до 4"};
    QTest::newRow("xlsx whose header stands in row 2") << asXlsx(faulty, 2) << told;
    // The empty row is put in front of the whole list, so the header moves to row 2 as in the XLSX
    // case and the same problems are expected.
    QTest::newRow("ods with an empty row under the header")
        << asOds(Sheet{QStringList()} + faulty) << told;
    // Seven columns leave out the right answer and the picture. Only the first is told, since a
    // sheet may do without pictures.
    QTest::newRow("xlsx without a right-answer column")
        << asXlsx(Sheet{Header.first(7)} + Sheet{Quiz[1].first(7)})
        << QStringList{"строка 1, столбец «верный ответ»: нет такого столбца в заголовке"};
}

void SheetImportTest::problemsNameTheSheetsRowsAndColumns() {
    // A sheet's problems are told all at once, each with the row and the column letter the
    // spreadsheet shows, in the words the CSV import uses; no base is made while any remains.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problems);
    BaseFolder folder;
    const SpreadsheetImport import = importSpreadsheet(bytes, folder.dir.path());
    QCOMPARE(problemsOf(import), problems);
    QCOMPARE(import.base.topicCount(), 0);
}

void SheetImportTest::theFormatIsToldByContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    // The header and the question of «Горы» at cost 10, without the picture column, make the
    // smallest quiz that imports; the test expects that topic and cost.
    const Sheet quiz = Sheet{Quiz[0].first(8), Quiz[3].first(8)};
    const QString notATable = QStringLiteral("это не таблица CSV, XLSX или ODS");
    QTest::newRow("xlsx named .csv") << "quiz.csv" << asXlsx(quiz) << QString();
    QTest::newRow("ods without an ending") << "quiz" << asOds(quiz) << QString();
    // asCsv gives UTF-8, so its bytes are decoded before they are encoded anew.
    QTest::newRow("csv in Windows-1251 named .xlsx")
        << "quiz.xlsx" << windows1251(QString::fromUtf8(asCsv(quiz))) << QString();
    QTest::newRow("a picture") << "quiz.xlsx" << imageBytes(patternImage(4, 4), "PNG") << notATable;
    // Eleven UTF-16 units make 22 bytes. The length is given because the semicolon's unit has a
    // zero byte, at which a plain C string would end.
    QTest::newRow("text in UTF-16")
        << "quiz.csv" << QByteArray(reinterpret_cast<const char*>(u"Тема;Вопрос"), 22) << notATable;
    // XLSX is a ZIP archive too, so being one is not enough: this archive holds a document and no
    // workbook.
    QTest::newRow("a Word document")
        << "quiz.xlsx"
        << zipArchive({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<document/>"}})
        << notATable;
    // The mimetype entry names a text document, so an OpenDocument archive is not taken for a
    // spreadsheet by its container alone.
    QTest::newRow("a text document")
        << "quiz.ods"
        << zipArchive({{"mimetype", "application/vnd.oasis.opendocument.text"},
                       {"content.xml", "<office:document-content/>"}})
        << notATable;
    QTest::newRow("an empty zip") << "quiz.xlsx" << zipArchive({}) << notATable;
    // A ZIP archive keeps its directory at the end, so the first 300 bytes still look like an
    // archive but have lost it. This gets a message of its own, not the one for files of another
    // kind.
    QTest::newRow("a zip cut short")
        << "quiz.xlsx" << asXlsx(quiz).first(300)
        << QStringLiteral("архив ZIP повреждён: его оглавление не читается");
}

void SheetImportTest::theFormatIsToldByContent() {
    // The format is the one the bytes hold whatever the name ends in; a file that is none of the
    // three fails in one line that names it.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    BaseFolder folder;
    const QString path = folder.write(name, bytes);
    try {
        const SpreadsheetImport import = importSpreadsheetFile(path);
        // An empty failure means that the file should import. A row that expects a failure ends
        // here if nothing was thrown.
        QVERIFY2(failure.isEmpty(), "the file was read");
        QCOMPARE(problemsOf(import), QStringList());
        QCOMPARE(describeAll(import.base).first(2), (QStringList{"topic Горы", "cost 10"}));
    } catch (const SpreadsheetError& error) {
        // Also catches an unexpected throw: a row with an empty failure cannot match a message
        // that gives a reason after the path. The path is compared with the platform's own
        // separators, as the message shows it.
        QCOMPARE(error.message(),
                 QStringLiteral("«%1»: %2").arg(QDir::toNativeSeparators(path), failure));
    }
}

// Sizing the questions lays their text out, which needs Qt's fonts.
QTEST_MAIN(SheetImportTest)
#include "tst_sheetimport.moc"
