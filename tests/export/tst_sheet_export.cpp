#include "base_reading/io/Errors.h"
#include "fakes/SheetReading.h"
#include "fakes/TestFiles.h"
#include "spreadsheets/export/BaseExport.h"
#include "spreadsheets/export/CsvSheet.h"
#include "spreadsheets/export/OdsSheet.h"
#include "spreadsheets/export/SheetTable.h"
#include "spreadsheets/export/XlsxSheet.h"
#include "spreadsheets/import/SpreadsheetImport.h"
#include "spreadsheets/layout/SheetLayout.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

SheetRow row(const QString& topic, int cost, const QString& question,
             const std::array<QString, SheetAnswerCount>& answers, int right,
             const QString& picture = {}) {
    return {topic, cost, question, answers, right, picture};
}

// Texts that a careless writer would lose or garble: separators, quotes, line breaks, runs of
// spaces, tabs, markup characters; a right answer not yet chosen; a picture's name.
SheetTable awkwardTable() {
    return {importHeader(),
            {row(QStringLiteral("Реки; озёра"), 10, QStringLiteral("Что такое \"исток\"?"),
                 {QStringLiteral("начало"), QStringLiteral("устье"), QStringLiteral("русло"),
                  QStringLiteral("дельта")},
                 1),
             row(QStringLiteral("Реки; озёра"), 200,
                 QStringLiteral("Первая строка\nвторая  строка с  двумя пробелами"),
                 {QStringLiteral("a\tb"), QStringLiteral("<b>&amp;</b>"), QStringLiteral("'"),
                  QStringLiteral("x")},
                 0, QStringLiteral("quiz-3.png"))}};
}

SheetTable tableNamed(const QString& name) {
    return name == u"template" ? templateTable() : awkwardTable();
}

// The cells a reader should find: the header, then each row's cells as text.
QList<QStringList> expectedCells(const SheetTable& table) {
    QList<QStringList> rows{table.header};
    for (const SheetRow& row : table.rows) {
        QStringList cells;
        for (int column = 0; column < SheetColumnCount; ++column)
            cells << sheetCell(row, column).text;
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    return rows;
}

// The cells as CSV, every field quoted, for the import to read what a sheet holds.
QByteArray csvOf(const QList<QStringList>& cells) {
    QByteArray csv;
    for (const QStringList& row : cells) {
        QStringList fields;
        for (QString field : row)
            fields << u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
        csv += fields.join(u';').toUtf8() + "\r\n";
    }
    return csv;
}

QString writeSheet(const BaseFolder& folder, const SheetTable& table, const QString& suffix) {
    const QString path = folder.path(QStringLiteral("sheet.") + suffix);
    const QByteArray bytes = suffix == u"xlsx"  ? xlsxSheet(table, path)
                             : suffix == u"ods" ? odsSheet(table, path)
                                                : csvSheet(table);
    return writeTestFile(path, bytes);
}

} // namespace

class SheetExportTest : public QObject {
    Q_OBJECT
private slots:
    void cellsReadBackAsWritten_data();
    void cellsReadBackAsWritten();
    void rightAnswerIsHeldToOneToFour_data();
    void rightAnswerIsHeldToOneToFour();
    void columnsAreAsWideAsTheirText();
    void odsNamesItsTypeFirstAndUncompressed();
    void aCellLongerThanExcelHoldsIsNamed();
    void templateHeaderIsWhatTheImportReads_data();
    void templateHeaderIsWhatTheImportReads();
    void anEndingWithoutAFormatIsRefused();
};

void SheetExportTest::cellsReadBackAsWritten_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("table");
    for (const char* suffix : {"xlsx", "ods", "csv"})
        for (const char* table : {"template", "awkward"})
            QTest::addRow("%s %s", suffix, table) << suffix << table;
}

void SheetExportTest::cellsReadBackAsWritten() {
    // Every format holds each cell's text exactly, with its lines, spaces, tabs and quotes; costs
    // and right answers are numbers, and an answer not chosen is an empty cell.
    QFETCH(QString, suffix);
    QFETCH(QString, table);
    BaseFolder folder;
    const SheetTable written = tableNamed(table);
    QCOMPARE(sheetCells(writeSheet(folder, written, suffix)), expectedCells(written));
}

void SheetExportTest::rightAnswerIsHeldToOneToFour_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("rule");
    QTest::newRow("xlsx")
        << "xlsx"
        << "xl/worksheets/sheet1.xml"
        << "<dataValidation type=\"whole\" allowBlank=\"1\" showInputMessage=\"1\" "
           "showErrorMessage=\"1\" errorTitle=\"Не тот номер\"";
    QTest::newRow("ods") << "ods"
                         << "content.xml"
                         << "table:condition=\"of:cell-content-is-whole-number() and "
                            "cell-content-is-between(1,4)\" table:allow-empty-cell=\"true\"";
}

void SheetExportTest::rightAnswerIsHeldToOneToFour() {
    // The right answer's column, from the first question's row down, takes a whole number from 1
    // to 4 or nothing, by a rule of the sheet itself that shows why it refuses.
    QFETCH(QString, suffix);
    QFETCH(QString, entry);
    QFETCH(QString, rule);
    BaseFolder folder;
    const QString path = writeSheet(folder, templateTable(), suffix);
    const QString xml = QString::fromUtf8(zipEntry(path, entry));
    QVERIFY2(xml.contains(rule), qPrintable(xml.left(3000)));
    QVERIFY2(xml.contains(QStringLiteral("Верный ответ — целое число от 1 до 4")),
             qPrintable(xml.left(3000)));
    if (suffix == u"xlsx") {
        QVERIFY(xml.contains(QStringLiteral("sqref=\"H2:H1048576\"><formula1>1</formula1>"
                                            "<formula2>4</formula2>")));
    } else {
        QVERIFY(xml.contains(QStringLiteral("table:base-cell-address=\"Вопросы.H2\"")));
        // The example's cell and the rows below it for more questions.
        QCOMPARE(xml.count(QStringLiteral("table:content-validation-name=\"rightAnswer\"")), 2);
    }
}

void SheetExportTest::columnsAreAsWideAsTheirText() {
    // Each column is as wide as its longest line and two characters more, and never wider than
    // 60; the workbook gives Excel those widths.
    SheetTable table = templateTable();
    table.rows[0].answers[0] = QStringLiteral("очень ").repeated(30);
    table.rows[0].topic = QStringLiteral("Две\nстроки");
    const QList<int> widths = sheetColumnWidths(table);
    QCOMPARE(widths, (QList<int>{8, 11, 36, 60, 9, 9, 9, 14, 10}));
    BaseFolder folder;
    const QString xml =
        QString::fromUtf8(zipEntry(writeSheet(folder, table, QStringLiteral("xlsx")),
                                   QStringLiteral("xl/worksheets/sheet1.xml")));
    QList<int> written;
    const QRegularExpression column(
        QStringLiteral("<col min=\"\\d+\" max=\"\\d+\" width=\"([\\d.]+)\""));
    for (const QRegularExpressionMatch& match : column.globalMatch(xml))
        written << qRound(match.captured(1).toDouble());
    QCOMPARE(written.size(), widths.size());
    // Excel stores a width with the padding of its default font.
    for (qsizetype k = 0; k < widths.size(); ++k)
        QVERIFY2(written[k] - widths[k] >= 0 && written[k] - widths[k] <= 1,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(k).arg(written[k]).arg(widths[k])));
}

void SheetExportTest::odsNamesItsTypeFirstAndUncompressed() {
    // An OpenDocument reader finds the type at the archive's start: the mimetype entry comes
    // first and is stored as it is; the manifest lists the content.
    BaseFolder folder;
    const QString path = writeSheet(folder, templateTable(), QStringLiteral("ods"));
    QCOMPARE(zipEntryNames(path),
             (QStringList{"mimetype", "content.xml", "META-INF/manifest.xml"}));
    QVERIFY(zipEntryStored(path, QStringLiteral("mimetype")));
    QVERIFY(!zipEntryStored(path, QStringLiteral("content.xml")));
    QCOMPARE(zipEntry(path, QStringLiteral("mimetype")),
             QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    QVERIFY(zipEntry(path, QStringLiteral("META-INF/manifest.xml"))
                .contains("manifest:full-path=\"content.xml\""));
}

void SheetExportTest::aCellLongerThanExcelHoldsIsNamed() {
    // A text longer than an Excel cell holds stops the workbook with its row and column; the
    // other formats, which have no such limit, keep it whole.
    SheetTable table = templateTable();
    table.rows[0].question = QString(MaxXlsxCellCharacters + 1, u'ж');
    BaseFolder folder;
    try {
        xlsxSheet(table, folder.path(QStringLiteral("sheet.xlsx")));
        QFAIL("the workbook was written");
    } catch (const GameFailure& failure) {
        QCOMPARE(failure.message(),
                 QStringLiteral("строка 2, столбец C «Вопрос»: в ячейке 32768 знаков, а ячейка "
                                "Excel вмещает не больше 32767"));
    }
    for (const char* suffix : {"ods", "csv"})
        QCOMPARE(
            sheetCells(writeSheet(folder, table, QString::fromLatin1(suffix))).value(1).value(2),
            table.rows[0].question);
}

void SheetExportTest::templateHeaderIsWhatTheImportReads_data() {
    QTest::addColumn<QString>("suffix");
    for (const char* suffix : {"xlsx", "ods", "csv"})
        QTest::newRow(suffix) << suffix;
}

void SheetExportTest::templateHeaderIsWhatTheImportReads() {
    // The template's header names every column of the import by the import's own names, and its
    // example row imports as one playable question.
    QFETCH(QString, suffix);
    BaseFolder folder;
    const QString path = folder.path(QStringLiteral("шаблон.") + suffix);
    exportTemplate(path);
    const QList<QStringList> cells = sheetCells(path);
    QCOMPARE(cells.value(0), importHeader());
    QCOMPARE(cells.value(0).first(3), (QStringList{"Тема", "Стоимость", "Вопрос"}));
    QCOMPARE(cells.value(0).last(2), (QStringList{"Верный ответ", "Картинка"}));
    const SpreadsheetImport imported = importSpreadsheet(csvOf(cells), folder.dir.path());
    QCOMPARE(imported.problems.size(), 0);
    QCOMPARE(imported.base.topicCount(), 1);
    QCOMPARE(imported.base.topic(1), QStringLiteral("Реки"));
    QCOMPARE(imported.base.question(1, 1).rightAnswer, 2);
}

void SheetExportTest::anEndingWithoutAFormatIsRefused() {
    // A file name that asks for no table format is refused before anything is written.
    BaseFolder folder;
    for (const char* name : {"quiz.txt", "quiz", "quiz.pdf"}) {
        const QString path = folder.path(QString::fromLatin1(name));
        try {
            exportTemplate(path);
            QFAIL(name);
        } catch (const GameFailure& failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("«%1»: таблица пишется в файл .xlsx, .ods или .csv")
                         .arg(QDir::toNativeSeparators(path)));
        }
        QVERIFY(!QFileInfo::exists(path));
    }
}

QTEST_MAIN(SheetExportTest)
#include "tst_sheet_export.moc"
