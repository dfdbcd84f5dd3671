/*
 * Runs the export tool through runExportTool and judges it by its exit status, its two output
 * streams and the files it leaves behind. Exit status 2 stands for wrong usage, 1 for a job that
 * failed and 0 for success, and the messages are compared in Russian. The success tests start from
 * the demo base and read the result back by another route: the import tool, sheetCells or
 * pdftotext. Expected values come mostly from opening the same base with BaseModel, though the
 * totals in the success messages are partly written out. Tests that need a small mounted disk or
 * pdftotext skip themselves when it is not there.
 */
#include "fakes/CheckTool.h"
#include "fakes/DiskFaults.h"
#include "fakes/ModelSummary.h"
#include "fakes/SheetReading.h"
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"
#include "spreadsheets/import/SpreadsheetImport.h"
#include "spreadsheets/layout/SheetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The build has to define the macro as a string literal, because it is joined to the path at
// compile time.
const QString DemoBase = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt");

// One topic, «Реки», with one cost, 10; its question is in q.txt and the right answer is 2. The
// file q.txt is not part of the constant, so a test that wants a readable base has to write it.
const QByteArray OneQuestionBase = "1\r\nРеки\r\n1\r\n10\r\nq.txt\r\n2\r\n";

// The PDF's text, page by page, as poppler reads it with the layout of its lines kept.
QStringList pdfPages(const QString& pdf) {
    // An empty list means that the text could not be read; the caller's check of the page count
    // then fails before a page is indexed.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started, so that case ends here
    // as well as a timeout of 60 seconds.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // pdftotext closes each page with a form feed, so two pages arrive as "a\fb\f" and split into
    // three pieces, the last of them empty. Only that last piece is dropped; a blank page in the
    // middle keeps its place, and page numbers stay right.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Topics and costs are numbered from 1 in BaseModel, and a question without a picture has a null
// image.
int pictureCount(const BaseModel& base) {
    int count = 0;
    for (int topic = 1; topic <= base.topicCount(); ++topic)
        for (int cost = 1; cost <= base.costCount(); ++cost)
            count += base.question(topic, cost).picture.isNull() ? 0 : 1;
    return count;
}

} // namespace

// Qt Test runs a slot once for each row that the slot with the same name and the ending _data
// adds, so the two must agree on the names and types of the columns.
class ExportCommandTest : public QObject {
    Q_OBJECT
private slots:
    void wrongUsage_data();
    void wrongUsage();
    void problemsAreToldWithStatusOne_data();
    void problemsAreToldWithStatusOne();
    void aFailedWriteLeavesNothingNew();
    void demoBaseGoesToTheSheetAndBack_data();
    void demoBaseGoesToTheSheetAndBack();
    void picturesGoBesideTheSheet();
    void hostSheetHasEveryQuestionAndItsAnswer();
    void templateIsWritten();
};

// An empty problem means that the tool prints its usage alone; otherwise problem is the exact line
// expected ahead of the usage.
void ExportCommandTest::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("nothing") << QStringList() << QString();
    QTest::newRow("template without a file") << QStringList{"--template"} << QString();
    QTest::newRow("base without a file") << QStringList{"base.txt"} << QString();
    QTest::newRow("one argument too many")
        << QStringList{"base.txt", "quiz.xlsx", "more.xlsx"} << QString();
    QTest::newRow("unknown option") << QStringList{"--force", "base.txt", "quiz.xlsx"} << QString();
    // A PDF is a valid target for the host's sheet but not for the template, so the ending has to
    // be judged together with the option.
    QTest::newRow("template as a PDF") << QStringList{"--template", "quiz.pdf"}
                                       << "«quiz.pdf»: шаблон пишется в файл .xlsx, .ods или .csv";
    QTest::newRow("unknown ending")
        << QStringList{"base.txt", "quiz.txt"}
        << "«quiz.txt»: таблица пишется в файл .xlsx, .ods или .csv, лист ведущего — в .pdf";
}

void ExportCommandTest::wrongUsage() {
    // Wrong usage says how to call the tool, in Russian, names a file it cannot write, exits
    // with 2 and writes nothing.
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const ToolRun run = runExportTool(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(problem.isEmpty() ? 0 : 1), QStringLiteral("Использование:"));
    if (!problem.isEmpty())
        QCOMPARE(lines.value(0), problem);
    // base.txt is left out because it stands for the input. Options such as --force go through the
    // same check harmlessly, as long as no file has such a name.
    for (const QString& argument : arguments)
        if (argument != u"base.txt")
            QVERIFY(!QFileInfo::exists(argument));
}

// Each row picks a base and a target inside a folder that the test fills the same way every time:
// none.txt is never written, base.txt names a question file that is absent, and good.txt is
// complete.
void ExportCommandTest::problemsAreToldWithStatusOne_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("no base") << "none.txt"
                             << "quiz.csv"
                             << "none.txt";
    QTest::newRow("no question file") << "base.txt"
                                      << "quiz.xlsx"
                                      << "Вопрос темы «Реки» стоимостью 10 не прочитан";
    // The message is cut off after the opening quote because the path that follows lies in a
    // temporary folder and changes from run to run.
    QTest::newRow("no such folder") << "good.txt"
                                    << "missing/quiz.ods"
                                    << "Не удалось записать «";
    QTest::newRow("host sheet into no folder") << "good.txt"
                                               << "missing/quiz.pdf"
                                               << "Не удалось записать «";
}

void ExportCommandTest::problemsAreToldWithStatusOne() {
    // A base that does not open, a question it could not read and a file that cannot be written
    // are told on stderr with what and where, with status 1 and no file written.
    QFETCH(QString, base);
    QFETCH(QString, target);
    QFETCH(QString, message);
    BaseFolder folder;
    folder.write(QStringLiteral("base.txt"), OneQuestionBase);
    // QByteArray::replace edits the array it is called on, so it works on a copy of the constant.
    folder.write(QStringLiteral("good.txt"), QByteArray(OneQuestionBase).replace("q.txt", "g.txt"));
    folder.write(QStringLiteral("g.txt"), "Самая длинная река?");
    const ToolRun run = runExportTool({folder.path(base), folder.path(target)});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A single line break means that the whole problem is told in one line.
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY(!QFileInfo::exists(folder.path(target)));
}

void ExportCommandTest::aFailedWriteLeavesNothingNew() {
    // When the disk has room for the sheet but not for its picture, the export exits 1 saying
    // so, and the files it had written are taken away again.
    SmallDisk disk(1024 * 1024);
    // The test needs a real file system that can run full; where one cannot be mounted, it is
    // skipped with the reason.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    // The base lies in an ordinary folder and only the target is on the small disk, so the lack of
    // room touches nothing but the export's own files.
    BaseFolder folder;
    folder.write(QStringLiteral("base.txt"), OneQuestionBase);
    folder.write(QStringLiteral("q.txt"), "Что на картинке?");
    folder.write(QStringLiteral("q.bmp"), imageBytes(patternImage(600, 600), "BMP"));
    // One free page is enough for a sheet of one short question but not for the 600 x 600 picture.
    // The snapshot is taken after the disk is filled, so any difference found later comes from the
    // export.
    disk.leaveFree(SmallDisk::Page);
    const QMap<QString, QByteArray> before = snapshot(disk.path());
    const ToolRun run = runExportTool(
        {folder.path(QStringLiteral("base.txt")), disk.path() + QStringLiteral("/quiz.csv")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("Не удалось записать «")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("нет места на диске")), qPrintable(run.err));
    // Comparing whole snapshots catches a leftover file under any name, a temporary one included.
    QCOMPARE(snapshot(disk.path()), before);
}

void ExportCommandTest::demoBaseGoesToTheSheetAndBack_data() {
    QTest::addColumn<QString>("suffix");
    // QTestData stores a const char* as a QString, which is what the column holds.
    for (const char* suffix : {"csv", "xlsx", "ods"})
        QTest::newRow(suffix) << suffix;
}

void ExportCommandTest::demoBaseGoesToTheSheetAndBack() {
    // The demo base exported and imported again has the same topics, costs, right answers,
    // question texts and pictures.
    QFETCH(QString, suffix);
    BaseFolder folder;
    const QString sheet = folder.path(QStringLiteral("demo.") + suffix);
    const ToolRun exported = runExportTool({DemoBase, sheet});
    QCOMPARE(exported.status, 0);
    // The 25 questions are written out here, so a demo base of another size breaks this line,
    // while the number of pictures is counted from the base itself.
    QCOMPARE(exported.out, QStringLiteral("Таблица записана: %1 (вопросов: 25, картинок рядом с "
                                          "ней: %2).\n")
                               .arg(sheet)
                               .arg(pictureCount(BaseModel::open(DemoBase))));
    // The sheet is imported from the folder it was exported to, with its pictures still beside it.
    const ToolRun imported = runImportTool({sheet, folder.path(QStringLiteral("back"))});
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    const BaseModel demo = BaseModel::open(DemoBase);
    const BaseModel back = BaseModel::open(folder.path(QStringLiteral("back/base.txt")));
    QCOMPARE(sheetSummaryOf(back), sheetSummaryOf(demo));
}

void ExportCommandTest::picturesGoBesideTheSheet() {
    // Each picture is a PNG beside the sheet, named after it and its row in the picture column,
    // with the question's pixels.
    BaseFolder folder;
    const QString sheet = folder.path(QStringLiteral("викторина.csv"));
    QCOMPARE(runExportTool({DemoBase, sheet}).status, 0);
    const QList<QStringList> cells = sheetCells(sheet);
    const BaseModel demo = BaseModel::open(DemoBase);
    QStringList named;
    // Row 0 is the header, and the questions follow topic by topic with the costs inside each
    // topic. With 5 costs, row 7 gives topic 6 / 5 + 1 = 2 and cost 6 % 5 + 1 = 2.
    for (qsizetype row = 1; row < cells.size(); ++row) {
        // The picture is in the ninth column; a row that ends earlier gives an empty string and
        // counts as having no picture.
        const QString picture = cells[row].value(8);
        const int topic = int(row - 1) / demo.costCount() + 1;
        const int cost = int(row - 1) % demo.costCount() + 1;
        QCOMPARE(picture.isEmpty(), demo.question(topic, cost).picture.isNull());
        if (picture.isEmpty())
            continue;
        // The number in the name counts rows from 1 as a spreadsheet shows them, so the cells of
        // index 7 belong to викторина-8.png.
        QCOMPARE(picture, QStringLiteral("викторина-%1.png").arg(row + 1));
        // QImage treats images of different formats as unequal even when their pixels agree, so
        // both sides are brought to one format first.
        const QImage written(folder.path(picture));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 demo.question(topic, cost).picture.convertToFormat(QImage::Format_RGB32));
        named << picture;
    }
    QCOMPARE(named.size(), pictureCount(demo));
    // The folder must hold the pictures that the sheet names and no other PNG. Both lists are
    // sorted as strings, because row order differs from that: викторина-10.png sorts before
    // викторина-2.png.
    QStringList written = QDir(folder.dir.path()).entryList({QStringLiteral("*.png")});
    written.sort();
    named.sort();
    QCOMPARE(written, named);
}

void ExportCommandTest::hostSheetHasEveryQuestionAndItsAnswer() {
    // The host's sheet of the demo base opens with the table of right answers, a row a topic;
    // then every question has a page with its topic, cost, text and right answer; every page
    // is numbered.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed: scripts/install-deps installs poppler-utils");
    BaseFolder folder;
    const QString pdf = folder.path(QStringLiteral("demo.pdf"));
    const ToolRun run = runExportTool({DemoBase, pdf});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QStringLiteral("Лист ведущего записан: %1 (тем: 5, стоимостей: 5).\n").arg(pdf));
    const QStringList pages = pdfPages(pdf);
    const BaseModel demo = BaseModel::open(DemoBase);
    // With 5 topics and 5 costs this is 1 + 25 = 26 pages. The check has to come before the loops
    // below, which index pages without testing the range.
    QCOMPARE(pages.size(), 1 + demo.topicCount() * demo.costCount());
    QVERIFY2(pages[0].contains(QStringLiteral("Лист ведущего: demo")), qPrintable(pages[0]));
    for (int topic = 1; topic <= demo.topicCount(); ++topic) {
        QStringList answers;
        for (int cost = 1; cost <= demo.costCount(); ++cost)
            answers << QString::number(demo.question(topic, cost).rightAnswer);
        // The topic's name is escaped so that its punctuation is not read as a pattern, and \s+
        // accepts whatever padding the layout puts between columns. The multiline option ties ^
        // and $ to one line, which must hold the topic and its answers and nothing else.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                         .arg(QRegularExpression::escape(demo.topic(topic)),
                                              answers.join(QStringLiteral("\\s+"))),
                                     QRegularExpression::MultilineOption);
        QVERIFY2(row.match(pages[0]).hasMatch(), qPrintable(pages[0]));
    }
    for (qsizetype page = 0; page < pages.size(); ++page)
        QVERIFY2(pages[page].contains(
                     QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages.size())),
                 qPrintable(pages[page]));
    for (int topic = 1; topic <= demo.topicCount(); ++topic) {
        for (int cost = 1; cost <= demo.costCount(); ++cost) {
            // Page 0 is the table of answers, so questions start at index 1: topic 2 at its third
            // cost is on page (2 - 1) * 5 + 3 = 8.
            const QString& page = pages[(topic - 1) * demo.costCount() + cost];
            const QString firstLine = demo.question(topic, cost).text->begin().text();
            QVERIFY2(page.contains(
                         QStringLiteral("%1 — %2").arg(demo.topic(topic)).arg(demo.cost(cost))),
                     qPrintable(page));
            // A long paragraph may be wrapped or padded in the PDF; simplified turns each run of
            // white space into one space on both sides, so only the words count.
            QVERIFY2(page.simplified().contains(firstLine.simplified()), qPrintable(page));
            QVERIFY2(
                page.contains(
                    QStringLiteral("Верный ответ: %1").arg(demo.question(topic, cost).rightAnswer)),
                qPrintable(page));
        }
    }
}

void ExportCommandTest::templateIsWritten() {
    // The template is written whole, its example row imported by zorvandel-import itself.
    BaseFolder folder;
    const QString sheet = folder.path(QStringLiteral("шаблон.csv"));
    const ToolRun run = runExportTool({QStringLiteral("--template"), sheet});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Шаблон записан: %1\n").arg(sheet));
    // The header is compared with the importer's own list of columns, so the two cannot drift
    // apart unnoticed.
    QCOMPARE(sheetCells(sheet).value(0), importHeader());
    QCOMPARE(runImportTool({sheet, folder.path(QStringLiteral("base"))}).status, 0);
}

QTEST_MAIN(ExportCommandTest)
#include "tst_exportcommand.moc"
