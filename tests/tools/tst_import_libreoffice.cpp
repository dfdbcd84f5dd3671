/*
 * Checks that spreadsheets saved by LibreOffice can be imported and then played. The data starts
 * as a flat ODF document built in memory, which soffice converts to CSV, XLSX or ODS before the
 * import tool turns it into a base. initTestCase must come first, as it finds soffice, writes the
 * source and imports the CSV into the base that both tests use. One test plays that base through
 * in the game window, and the other compares it byte for byte with the bases made from XLSX and
 * ODS. Without soffice the whole class is skipped.
 */
#include "fakes/CheckTool.h"
#include "fakes/TestFiles.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/window/WindowLayout.h"
#include "round/RoundTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

constexpr int Topics = 5;
constexpr int Costs = 5;

// Topics are numbered from 1 here, as in the game, so the list needs at least Topics names and a
// topic of 0 is out of range.
QString topicName(int topic) {
    return QStringList{"Реки", "Горы", "Города", "Звери", "Книги"}[topic - 1];
}

// A line break inside a cell is kept in ODF as a new text:p paragraph, so the text is split and
// each line escaped by itself; otherwise quotes or angle brackets could spoil the XML.
QString textCell(const QString& text) {
    QString cell = QStringLiteral("<table:table-cell office:value-type=\"string\">");
    for (const QString& paragraph : text.split(u'\n'))
        cell += QStringLiteral("<text:p>%1</text:p>").arg(paragraph.toHtmlEscaped());
    return cell + QStringLiteral("</table:table-cell>");
}

// Both %1 markers are filled by the one arg call, so the typed value and the displayed text always
// agree.
QString numberCell(int value) {
    return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\">"
                          "<text:p>%1</text:p></table:table-cell>")
        .arg(value);
}

// The question of a slot: two lines, with a semicolon and quotes for the export to quote.
QString questionText(int topic, int cost) {
    // The line break also forces the CSV field into quotes. Topic and cost are part of the text,
    // so a question that lands in the wrong slot is noticed.
    return QStringLiteral("Вопрос «%1» за %2;\nвторая строка \"в кавычках\"")
        .arg(topicName(topic))
        .arg(cost);
}

// A spreadsheet of 5 topics by 5 costs with the header of a quiz author, as LibreOffice keeps it.
QByteArray spreadsheet() {
    QString rows = QStringLiteral("<table:table-row>");
    for (const char* name : {"Тема", "Стоимость", "Вопрос", "Ответ 1", "Ответ 2", "Ответ 3",
                             "Ответ 4", "Верный ответ"})
        rows += textCell(QString::fromUtf8(name));
    rows += QStringLiteral("</table:table-row>");
    for (int topic = 1; topic <= Topics; ++topic) {
        for (int cost = 1; cost <= Costs; ++cost) {
            // The cost written is the index itself, 1 to 5, and the game test relies on this when
            // it compares the number of moves with the cost.
            rows += QStringLiteral("<table:table-row>") + textCell(topicName(topic)) +
                    numberCell(cost) + textCell(questionText(topic, cost));
            for (int answer = 1; answer <= 4; ++answer)
                rows += textCell(QStringLiteral("ответ %1").arg(answer));
            // The right answer is 1 in every row; the game test depends on it when it lets team 1
            // pick 1 and the other teams 2.
            rows += numberCell(1) + QStringLiteral("</table:table-row>");
        }
    }
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
                "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                "office:version=\"1.2\" "
                "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body>"
                "<office:spreadsheet><table:table table:name=\"Вопросы\">") +
            rows +
            QStringLiteral("</table:table></office:spreadsheet></office:body></office:document>"))
        .toUtf8();
}

// The first free cell of the board.
QPoint freeCell() {
    // The board is indexed by row and then column, while QPoint takes x first, so the two change
    // places. A board with no zero cell gives (-1, -1).
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            if (Game.Pole[row][column] == 0)
                return QPoint(column, row);
    return QPoint(-1, -1);
}

} // namespace

class ImportLibreOfficeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aSpreadsheetExportedByLibreOfficeImportsAndPlays();
    void itsXlsxAndOdsImportAsItsCsv_data();
    void itsXlsxAndOdsImportAsItsCsv();

private:
    // Saves the spreadsheet in the format that LibreOffice's filter names, and gives the file.
    QString convert(const QString& filter, const QString& ending);

    // Holds the source, the converted files, the LibreOffice profile and the imported bases;
    // QTemporaryDir removes them all when the test object is destroyed.
    QTemporaryDir folder;
    QString office;
    QString source;
    QString base;
};

QString ImportLibreOfficeTest::convert(const QString& filter, const QString& ending) {
    // A profile of its own, so that a LibreOffice running elsewhere does not take the job.
    QProcess convert;
    // LibreOffice names its output after the source and changes only the ending, so quiz.fods
    // becomes quiz.csv, quiz.xlsx or quiz.ods in the same folder.
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") +
                               folder.filePath(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                           QStringLiteral("--outdir"), folder.path(), source});
    // The first start also has to build the new profile, so the limit is three minutes. The empty
    // string returned on a timeout fails the callers' check that the file exists.
    if (!convert.waitForFinished(180000))
        return QString();
    const QString converted = folder.filePath(QStringLiteral("quiz.") + ending);
    // The path is returned even when no file came out; callers must check it, and the program's
    // own error text is logged to explain the failure.
    if (!QFile::exists(converted))
        qWarning("%s", convert.readAllStandardError().constData());
    return converted;
}

void ImportLibreOfficeTest::initTestCase() {
    office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A skip in initTestCase makes Qt Test skip the test functions of the class as well.
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/install-deps --office installs it");
    source = writeTestFile(folder.filePath(QStringLiteral("quiz.fods")), spreadsheet());
    // In the filter options, 59 and 34 are the character codes of the semicolon and the double
    // quote, which separate and enclose the fields.
    const QString csv =
        convert(QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), QStringLiteral("csv"));
    QVERIFY(QFile::exists(csv));

    const ToolRun import = runImportTool({csv, folder.filePath(QStringLiteral("base"))});
    QVERIFY2(import.status == 0, qPrintable(import.err));
    base = folder.filePath(QStringLiteral("base/base.txt"));
}

void ImportLibreOfficeTest::aSpreadsheetExportedByLibreOfficeImportsAndPlays() {
    // A 5 x 5 spreadsheet exported as CSV by LibreOffice imports into a base that the checker
    // passes and that a whole game plays through, every question showing its text.
    const ToolRun check = runCheckTool({base});
    QVERIFY2(check.status == 0, qPrintable(check.out));

    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(base);
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(Game.TopicCount, Topics);
    QCOMPARE(Game.CostCount, Costs);
    TForm1& form = *fixture.form;
    for (int topic = 1; topic <= Topics; ++topic) {
        QCOMPARE(Game.Topics[topic], topicName(topic));
        for (int cost = 1; cost <= Costs; ++cost) {
            clickButton(slotButton(topic, cost));
            const QString shown = form.questionText()->toPlainText();
            // The final line break makes sure that the question ends where it should and the
            // answers start on a line of their own.
            QVERIFY2(shown.startsWith(questionText(topic, cost) + u'\n'), qPrintable(shown));
            QVERIFY(shown.contains(QStringLiteral("ответ 4")));
            // Team 1 alone is right and spends its moves on free cells.
            for (int team = 1; team <= 4; ++team)
                pick(form.answerGroup(team), team == 1 ? 1 : 2);
            // Only now are all four answers picked, and accepting them opens the board for the
            // moves of the team that was right.
            clickButton(form.acceptButton());
            int presses = 0;
            // The board stays enabled while team 1 has moves left. The limit on presses turns a
            // round that never ends into a failure instead of an endless loop.
            while (form.board()->isEnabled()) {
                QVERIFY2(++presses <= Costs, "the round does not end");
                QCOMPARE(Game.CurTeam, 1);
                const QPoint cell = freeCell();
                // The click goes to the middle of the cell: with a cell size of 40, column 2 of
                // row 0 is clicked at (100, 20).
                const int size = GameLayout.CellSize;
                QTest::mouseClick(form.board(), Qt::LeftButton, {},
                                  QPoint(cell.x() * size + size / 2, cell.y() * size + size / 2));
            }
            // A question of cost 3 must give exactly 3 moves. The whole game therefore takes 5 *
            // (1 + 2 + 3 + 4 + 5) = 75 free cells.
            QCOMPARE(presses, cost);
        }
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());
    QCOMPARE(fixture.desktop.messages().size(), 1);
}

void ImportLibreOfficeTest::itsXlsxAndOdsImportAsItsCsv_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("ods") << QStringLiteral("ods");
}

void ImportLibreOfficeTest::itsXlsxAndOdsImportAsItsCsv() {
    // The same spreadsheet saved by LibreOffice as XLSX and as ODS imports into the very base its
    // CSV does: the same base file and the same question files, byte for byte.
    QFETCH(QString, ending);
    // For these two formats the name of the filter and the file ending are the same word.
    const QString sheet = convert(ending, ending);
    QVERIFY(QFile::exists(sheet));
    const QString target = folder.filePath(QStringLiteral("base-") + ending);
    const ToolRun import = runImportTool({sheet, target});
    QVERIFY2(import.status == 0, qPrintable(import.err));
    const QDir fromCsv = QFileInfo(base).dir();
    // The list joins the files at the top of the base with the question files, whose names get the
    // folder as a prefix so that each can be opened relative to either base.
    const QStringList files = fromCsv.entryList(QDir::Files) +
                              QDir(fromCsv.filePath(QStringLiteral("base-questions")))
                                  .entryList(QDir::Files)
                                  .replaceInStrings(QRegularExpression(QStringLiteral("^")),
                                                    QStringLiteral("base-questions/"));
    // One base file and 25 questions make 26; without this check an empty list would let the loop
    // below pass with nothing compared.
    QCOMPARE(files.size(), 1 + Topics * Costs);
    for (const QString& file : files) {
        QFile expected(fromCsv.filePath(file));
        QFile actual(QDir(target).filePath(file));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QVERIFY2(actual.open(QIODevice::ReadOnly), qPrintable(file));
        QVERIFY2(actual.readAll() == expected.readAll(), qPrintable(file));
    }
}

// The game's form and its widgets need a full application object, so the variant without a GUI
// would not do here.
QTEST_MAIN(ImportLibreOfficeTest)
#include "tst_import_libreoffice.moc"
