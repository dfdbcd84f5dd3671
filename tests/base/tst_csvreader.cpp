/*
 * Feeds raw bytes to readCsv and checks the separator it picked, the records it split and the
 * problems it noted. recordsOf flattens a table into one line per record, so that row numbers,
 * field borders and line breaks inside fields can be compared as plain text. One table-driven test
 * covers well-formed input, and a separate one covers a quote that is never closed.
 */
#include "fakes/TestFiles.h"
#include "spreadsheets/import/CsvReader.h"

#include <QTest>

namespace {

// "row: field | field" per record, line breaks in fields as "\n".
QStringList recordsOf(const CsvTable& table) {
    QStringList lines;
    for (const TableRow& record : table.cells.rows) {
        // Uses the row number stored in the record, not its place in the list, so wrong numbering
        // shows up in the comparison.
        QString line =
            QStringLiteral("%1: ").arg(record.row) + record.cells.join(QStringLiteral(" | "));
        lines.append(line.replace(u'\n', QStringLiteral("\\n")));
    }
    return lines;
}

} // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatSpreadsheetsSave_data();
    void readsWhatSpreadsheetsSave();
    void anUnclosedQuoteIsReportedAtItsRow();
};

void CsvReaderTest::readsWhatSpreadsheetsSave_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("semicolons, CR LF")
        << QByteArray("a;b;c\r\n1;2;3\r\n") << ";" << QStringList{"1: a | b | c", "2: 1 | 2 | 3"};
    QTest::newRow("commas, LF, no line end at the close")
        << QByteArray("a,b\n1,2") << "," << QStringList{"1: a | b", "2: 1 | 2"};
    // The header has two commas and one semicolon, but the commas are inside quotes and do not
    // count.
    QTest::newRow("the header's separator wins over commas in quotes")
        << QByteArray("\"a,b,c\";d\n1;2\n") << ";" << QStringList{"1: a,b,c | d", "2: 1 | 2"};
    QTest::newRow("commas win over a semicolon in quotes")
        << QByteArray("a,\"b;c\",d\n") << "," << QStringList{"1: a | b;c | d"};
    // The quoted CR LF is read as a single line break. The record after it is row 3 although it
    // starts on the fourth line of the file: records are counted, not lines.
    QTest::newRow("quoted separator, doubled quotes and line breaks")
        << QByteArray("q;w\r\n\"one; \"\"two\"\"\r\nthree\";x\r\nnext;y\r\n") << ";"
        << QStringList{"1: q | w", "2: one; \"two\"\\nthree | x", "3: next | y"};
    QTest::newRow("a quote inside an unquoted field is a character")
        << QByteArray("a;5\" screen\n") << ";" << QStringList{"1: a | 5\" screen"};
    // The blank line stays as record 2, so the records below it keep the numbers a spreadsheet
    // shows.
    QTest::newRow("empty fields and a blank row keep their places")
        << QByteArray("a;;c\n\n;;\nd;e;f\n") << ";"
        << QStringList{"1: a |  | c", "2: ", "3:  |  | ", "4: d | e | f"};
    // The mark must not stay in the first field, where it would spoil the first column's name.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("тема;цена\n").toUtf8() << ";"
        << QStringList{"1: тема | цена"};
    QTest::newRow("Windows-1251") << windows1251(QStringLiteral("тема;цена\r\nЁж;1\r\n")) << ";"
                                  << QStringList{"1: тема | цена", "2: Ёж | 1"};
    QTest::newRow("old Mac line ends")
        << QByteArray("a;b\r1;2\r") << ";" << QStringList{"1: a | b", "2: 1 | 2"};
    // With nothing to judge by, the separator is a semicolon.
    QTest::newRow("empty file") << QByteArray() << ";" << QStringList();
}

void CsvReaderTest::readsWhatSpreadsheetsSave() {
    // CSV as Excel and LibreOffice save it reads into records with the rows a spreadsheet shows.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, separator);
    QFETCH(QStringList, records);
    const CsvTable table = readCsv(bytes);
    QCOMPARE(QString(table.separator), separator);
    QCOMPARE(recordsOf(table), records);
    QCOMPARE(table.cells.problems.size(), 0);
}

void CsvReaderTest::anUnclosedQuoteIsReportedAtItsRow() {
    // A quote left open takes the rest of the file, and its row is told.
    const CsvTable table = readCsv("a;b\n1;2\n\"open;3\n4;5\n");
    QCOMPARE(table.cells.problems.size(), 1);
    QCOMPARE(describeImportProblem(table.cells.problems.constFirst()),
             QStringLiteral("строка 3: кавычка не закрыта до конца файла"));
    // The open field keeps its separators and line breaks, the last one included, as one cell.
    // Reading goes on to the end, and the records before it are unharmed.
    QCOMPARE(recordsOf(table), (QStringList{"1: a | b", "2: 1 | 2", "3: open;3\\n4;5\\n"}));
}

// The reader is tested without creating an application object.
QTEST_APPLESS_MAIN(CsvReaderTest)
#include "tst_csvreader.moc"
