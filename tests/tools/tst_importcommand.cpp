/*
 * Runs the import tool on small spreadsheets written to a temporary folder and checks its exit
 * status, its messages and the base it writes. The bases are read back as raw bytes, so that the
 * encoding, the order of lines and the RTF of the questions are tested and not only the meaning. A
 * refused import must leave the output folder as it was, whether that means absent or still
 * holding the earlier base. GoodCsv is the shared starting point: tests import it as it is, add a
 * faulty row to it or rebuild it in other formats.
 */
#include "fakes/CheckTool.h"
#include "fakes/SheetFiles.h"
#include "fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Header plus two questions of one topic, so a row added at the end is row 4. The text has to keep
// its final line break for that to work, and its cells must stay free of semicolons because one
// test splits the lines on them.
const QByteArray GoodCsv =
    QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ\r\n"
                   "Реки;1;Самая длинная река Европы?;Дунай;Волга;Днепр;Рейн;2\r\n"
                   "Реки;2;На какой реке стоит Париж?;Сена;Луара;Рона;Темза;1\r\n")
        .toUtf8();

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
// mistaken for an empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("@none");
}

// The question files of a base of one topic, in the order of its costs.
QStringList questionFiles(const QString& baseFile) {
    // Only the number of costs and the file names are used, so it does not matter that the topic's
    // Windows-1251 name is not valid UTF-8.
    const QStringList lines = QString::fromUtf8(fileBytes(baseFile)).split(QStringLiteral("\r\n"));
    const int costs = lines.value(2).toInt();
    QStringList files;
    for (int cost = 0; cost < costs; ++cost)
        files << QFileInfo(baseFile).path() + u'/' + lines.value(3 + costs + 2 * cost);
    return files;
}

// The distinct values of an RTF word in the bytes, such as every size \fsN.
QStringList valuesOf(const QByteArray& rtfBytes, const QString& word) {
    QStringList values;
    // The lookahead keeps a short word from matching the start of a longer one: for f, \f0 is
    // found, while \fs56, \fnil and \fonttbl are passed over.
    const QRegularExpression pattern(QStringLiteral("\\\\%1(-?\\d*)(?![a-z])").arg(word));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(QString::fromLatin1(rtfBytes)))
        if (!values.contains(match.captured(1)))
            values << match.captured(1);
    return values;
}

} // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT
private slots:
    void importsAPlayableBase();
    void problemsAreListedAndNothingIsWritten();
    void anExistingBaseIsReplacedOnlyWhenAsked();
    void questionsAreWrittenInArialAtTheLargestSizeThatFits();
    void spreadsheetsAreToldByContent_data();
    void spreadsheetsAreToldByContent();
    void wrongUsage_data();
    void wrongUsage();
};

void ImportCommandTest::importsAPlayableBase() {
    // A good spreadsheet becomes FOLDER/base.txt with its questions, which the checker passes.
    BaseFolder folder;
    const QString csv = folder.write(QStringLiteral("quiz.csv"), GoodCsv);
    // The folder out does not exist yet, so the tool has to create it.
    const ToolRun run = runImportTool({csv, folder.path(QStringLiteral("out"))});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(QStringLiteral("База записана: ")), qPrintable(run.out));
    const QString base = folder.path(QStringLiteral("out/base.txt"));
    // The base file is in Windows-1251 although the CSV was UTF-8. The lines expected are one
    // topic, its name, two costs and then the costs 1 and 2.
    QVERIFY(
        fileBytes(base).startsWith(windows1251(QStringLiteral("1\r\nРеки\r\n2\r\n1\r\n2\r\n"))));
    QCOMPARE(QDir(folder.path(QStringLiteral("out/base-questions"))).entryList(QDir::Files).size(),
             2);
    const ToolRun check = runCheckTool({base});
    QVERIFY2(check.status == 0, qPrintable(check.out));
}

void ImportCommandTest::problemsAreListedAndNothingIsWritten() {
    // Problems of the file go to stderr with their rows, the status is 1 and no file is written.
    BaseFolder folder;
    // The added row has two faults, a cost that is no number and a right answer of 9, to show that
    // the tool goes on after the first problem and counts both.
    const QString csv =
        folder.write(QStringLiteral("quiz.csv"),
                     GoodCsv + QStringLiteral("Горы;abc;Высшая точка?;a;b;c;d;9\r\n").toUtf8());
    const ToolRun run = runImportTool({csv, folder.path(QStringLiteral("out"))});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"строка 4, столбец B «Стоимость»: \"abc\" — не число",
                          "строка 4, столбец H «Верный ответ»: верный ответ 9 — не от 1 до 4",
                          "Замечаний: 2. База не записана: исправьте таблицу."}));
    // Not even the empty folder may be left behind.
    QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("out"))));
}

void ImportCommandTest::anExistingBaseIsReplacedOnlyWhenAsked() {
    // A folder that holds a base keeps it unless --replace is given.
    BaseFolder folder;
    const QString csv = folder.write(QStringLiteral("quiz.csv"), GoodCsv);
    // The old base names a q.txt that is not in the folder, so --replace also has to cope with an
    // earlier base that is incomplete.
    const QByteArray old = "1\r\nOld\r\n1\r\n1\r\nq.txt\r\n1\r\n";
    const QString base = folder.write(QStringLiteral("out/base.txt"), old);
    const ToolRun refused = runImportTool({csv, folder.path(QStringLiteral("out"))});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("--replace")), qPrintable(refused.err));
    // The refusal must leave the old file the same to the byte, which is checked before the second
    // run replaces it.
    QCOMPARE(fileBytes(base), old);
    const ToolRun replaced = runImportTool({"--replace", csv, folder.path(QStringLiteral("out"))});
    QCOMPARE(replaced.status, 0);
    QVERIFY(fileBytes(base).startsWith(windows1251(QStringLiteral("1\r\nРеки\r\n"))));
}

void ImportCommandTest::questionsAreWrittenInArialAtTheLargestSizeThatFits() {
    // Each question is written in Arial at one size, the largest from 28 down to 14 points that
    // shows it whole in the game; one too long even at 14 points is written at 14 with a warning
    // naming its row, and the base is still written.
    BaseFolder folder;
    // The lengths are chosen to reach the three outcomes: the short question gets the largest
    // size, 599 characters need something in between, and 11999 characters do not fit at any
    // allowed size.
    const QString longer = QStringLiteral("слово ").repeated(100).trimmed();
    const QString tooLong = QStringLiteral("слово ").repeated(2000).trimmed();
    const QString csv = folder.write(
        QStringLiteral("quiz.csv"),
        QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ\n"
                       "Реки;1;Короткий вопрос?;а;б;в;г;1\n"
                       "Реки;2;%1;а;б;в;г;2\n"
                       "Реки;3;%2;а;б;в;г;3\n")
            .arg(longer, tooLong)
            .toUtf8());
    const ToolRun run = runImportTool({csv, folder.path(QStringLiteral("out"))});
    QCOMPARE(run.status, 0);
    // The header is row 1, so the warning for the third question names row 4. The whole of stderr
    // is compared, so the two questions that fit must give no warning.
    QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts),
             QStringList{"строка 4, столбец C «Вопрос»: вопрос с ответами не помещается в поле "
                         "вопроса игры даже шрифтом 14 пт: в игре его придётся прокручивать"});
    const QStringList files = questionFiles(folder.path(QStringLiteral("out/base.txt")));
    QCOMPARE(files.size(), 3);
    QList<int> sizes;
    for (const QString& file : files) {
        const QByteArray rtfBytes = fileBytes(file);
        QVERIFY2(rtfBytes.contains("{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"),
                 rtfBytes.left(300).constData());
        // Font 0 is the only one in use, so no run of text can switch to another font.
        QCOMPARE(valuesOf(rtfBytes, QStringLiteral("f")), QStringList{"0"});
        // RTF gives \fs in half points: 28 points are written as 56 and 14 points as 28. Having
        // one distinct value means that the question and its answers share one size.
        const QStringList halfPoints = valuesOf(rtfBytes, QStringLiteral("fs"));
        QCOMPARE(halfPoints.size(), 1);
        sizes << halfPoints.constFirst().toInt();
    }
    QCOMPARE(sizes[0], 56);
    // Strictly between the limits, to show that sizes inside the range are tried and not just its
    // two ends.
    QVERIFY2(sizes[1] > 28 && sizes[1] < 56, qPrintable(QString::number(sizes[1])));
    QCOMPARE(sizes[2], 28);
}

void ImportCommandTest::spreadsheetsAreToldByContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    // The rows of GoodCsv are rebuilt as XLSX and ODS, so the bases made from them can be compared
    // with the one made from the CSV.
    QStringList xlsxRows;
    QString odsRows;
    // Trimming the whole text first avoids an empty last row; trimming each line then removes the
    // carriage return left by the split.
    const QList<QByteArray> lines = GoodCsv.trimmed().split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QStringList cells = QString::fromUtf8(lines[n].trimmed()).split(u';');
        xlsxRows.append(xlsxTextRow(int(n) + 1, cells));
        odsRows += odsTextRow(cells);
    }
    QTest::newRow("xlsx named .csv")
        << "quiz.csv" << xlsxWorkbook({"<sheetData>" + xlsxRows.join(QString()) + "</sheetData>"})
        << QString();
    QTest::newRow("ods named .xlsx")
        << "quiz.xlsx" << odsSpreadsheet("<table:table>" + odsRows + "</table:table>") << QString();
    // The length is given because the bytes contain zeros, at the first of which the constructor
    // would otherwise stop: 8 + 4 + 4 = 16.
    QTest::newRow("a picture named .xlsx")
        << "quiz.xlsx" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
        << "«%1»: это не таблица CSV, XLSX или ODS.\n";
}

void ImportCommandTest::spreadsheetsAreToldByContent() {
    // The tool reads XLSX and ODS as it reads CSV, whatever the file's name ends in, and a file
    // that is none of them fails in one line, with nothing written.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    BaseFolder folder;
    const QString table = folder.write(name, bytes);
    const ToolRun run = runImportTool({table, folder.path(QStringLiteral("out"))});
    // An empty failure marks a file that must import; for the others the message is compared
    // whole, with the path put in place of %1 in the system's own notation.
    if (!failure.isEmpty()) {
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, failure.arg(QDir::toNativeSeparators(table)));
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("out"))));
        return;
    }
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // The CSV goes through the same tool into a second folder and serves as the reference, so the
    // test holds no copy of the expected base.
    const QString csv = folder.write(QStringLiteral("quiz-csv.csv"), GoodCsv);
    QCOMPARE(runImportTool({csv, folder.path(QStringLiteral("from-csv"))}).status, 0);
    QCOMPARE(fileBytes(folder.path(QStringLiteral("out/base.txt"))),
             fileBytes(folder.path(QStringLiteral("from-csv/base.txt"))));
}

// Three rows have the wrong number of arguments; the last has the right number after an option
// that the tool does not know.
void ImportCommandTest::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("no folder") << QStringList{"quiz.csv"};
    QTest::newRow("one argument too many") << QStringList{"quiz.csv", "out", "more"};
    QTest::newRow("unknown option") << QStringList{"--force", "quiz.csv", "out"};
}

void ImportCommandTest::wrongUsage() {
    // Wrong arguments print the usage and give status 2.
    QFETCH(QStringList, arguments);
    const ToolRun run = runImportTool(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.startsWith(QStringLiteral("usage: zorvandel-import")));
}

// The test itself only starts tools and reads files, so it needs no GUI application.
QTEST_GUILESS_MAIN(ImportCommandTest)
#include "tst_importcommand.moc"
