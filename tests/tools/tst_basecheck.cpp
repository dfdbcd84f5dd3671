/*
 * Checks that a quiz base written as plain lines is diagnosed at the right place: each problem
 * carries a line, a topic row and a cost column, counted from 1, with 0 where that part does not
 * apply. Most tests are table-driven, a _data slot supplying the rows and its namesake running
 * once per row. The full path writes a base and its question files to a temporary folder, runs
 * checkBase on it and compares the places in order. Shorter paths feed bytes straight to
 * questionTextProblem or traceBase, or a hand-made result to describeProblem.
 */
#include "base_reading/trace/BaseTrace.h"
#include "fakes/TestFiles.h"
#include "question_base/check/BaseCheck.h"
#include "question_base/check/QuestionFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Files = QMap<QString, QByteArray>;

// "line:row:column:words" for each problem, so that a table row can name what it expects.
QStringList summarize(const BaseCheck& check) {
    // Only the place goes in; the wording is checked apart, so a reworded message does not disturb
    // the comparison of places.
    QStringList lines;
    for (const Problem& problem : check.problems)
        lines.append(
            QStringLiteral("%1:%2:%3").arg(problem.line).arg(problem.row).arg(problem.column));
    return lines;
}

// The last character closes the outer group and the font table comes first; rows that shorten this
// text rely on both.
const QByteArray goodRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Question text\\par}";
const QByteArray pictureBytes = [] {
    // A 1 x 1 bitmap of 24 bits.
    QByteArray bmp =
        QByteArray::fromHex("424d3a000000000000003600000028000000010000000100000001001800"
                            "000000000400000000000000000000000000000000000000ff000000");
    return bmp;
}();

} // namespace

class BaseCheckTest : public QObject {
    Q_OBJECT
private slots:
    void problemsStandOnTheirLines_data();
    void problemsStandOnTheirLines();
    void questionTexts_data();
    void questionTexts();
    void numbersAreTracedToTheLineOfTheirDigits_data();
    void numbersAreTracedToTheLineOfTheirDigits();
    void gridMarksEverySlot();
    void problemNamesItsPlace_data();
    void problemNamesItsPlace();
};

void BaseCheckTest::problemsStandOnTheirLines_data() {
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<Files>("files");
    // A problem with a question's file stands on the name's line, one with its answer on the
    // answer's line. Costs and counts belong to no single topic, so their row is 0.
    QTest::addColumn<QStringList>("expected"); // line:row:column of each problem, in order
    QTest::addColumn<QString>("words");        // a phrase the first problem must hold

    const Files good{{"q1.rtf", goodRtf}, {"q2.txt", "Plain question"}};
    const QByteArray clean = "1\r\nTopic\r\n2\r\n10\r\n20\r\nq1.rtf\r\n1\r\nq2.txt\r\n4\r\n";
    QTest::newRow("clean base") << clean << good << QStringList{} << QString();
    QTest::newRow("trailing blank lines are fine") << clean + "\r\n\r\n  \r\n"
                                                   << good << QStringList{} << QString();
    // The mark yields two problems on the same line, and the phrase may be in either, as the test
    // searches the first and the last.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + clean << good
                                     << QStringList{"1:0:0", "1:0:0"} << "Invalid numeric input.";
    QTest::newRow("missing base file")
        << QByteArray("@none") << good << QStringList{"0:0:0"} << "File not found.";
    QTest::newRow("malformed answer") << QByteArray("1\nTopic\n2\n10\n20\nq1.rtf\n1;\nq2.txt\n4\n")
                                      << good << QStringList{"7:1:1"} << "Invalid numeric input.";
    QTest::newRow("malformed number after blank lines")
        << QByteArray("1\nTopic\n\n\n2x\n10\n") << good << QStringList{"5:0:0"}
        << "Invalid numeric input.";
    QTest::newRow("too many topics")
        << QByteArray("101\n") << good << QStringList{"1:0:0"} << "101";
    QTest::newRow("zero topics") << QByteArray("0\n2\n10\n20\n") << good << QStringList{"1:0:0"}
                                 << "число тем 0";
    QTest::newRow("negative cost count")
        << QByteArray("1\nTopic\n-2\n") << good << QStringList{"3:0:0"} << "число стоимостей -2";
    QTest::newRow("cost of zero gives no move")
        << QByteArray("1\nTopic\n2\n0\n20\nq1.rtf\n1\nq2.txt\n4\n") << good << QStringList{"4:0:1"}
        << "стоимость 0: верный ответ не даст ни одного хода";
    QTest::newRow("negative cost makes a round without end")
        << QByteArray("1\nTopic\n2\n10\n-3\nq1.rtf\n1\nq2.txt\n4\n") << good << QStringList{"5:0:2"}
        << "стоимость -3: раунд с таким вопросом не кончится сам";
    QTest::newRow("answer outside 1..4")
        << QByteArray("1\nTopic\n2\n10\n20\nq1.rtf\n0\nq2.txt\n5\n") << good
        << QStringList{"7:1:1", "9:1:2"} << "номер верного ответа 0";
    QTest::newRow("answer never chosen")
        << QByteArray("1\nTopic\n1\n10\nq1.rtf\n0\n") << good << QStringList{"6:1:1"}
        << "номер верного ответа 0 — ответ не выбран";
    QTest::newRow("missing question file") << QByteArray("1\nTopic\n1\n10\nq9.rtf\n1\n") << good
                                           << QStringList{"5:1:1"} << "не найден";
    QTest::newRow("question file is a folder")
        << QByteArray("1\nTopic\n1\n10\nsub\n1\n") << Files{{"sub", "@dir"}} << QStringList{"5:1:1"}
        << "папка";
    QTest::newRow("unreadable question file")
        << QByteArray("1\nTopic\n1\n10\nq.txt\n1\n") << Files{{"q.txt", "@unreadable"}}
        << QStringList{"5:1:1"} << "не читается";
    // Thirty bytes end inside the font table, with three groups still open.
    QTest::newRow("cut-off RTF") << QByteArray("1\nTopic\n1\n10\nq.rtf\n1\n")
                                 << Files{{"q.rtf", goodRtf.left(30)}} << QStringList{"5:1:1"}
                                 << "скобки";
    // The base does not mention the picture: its name follows from the question's, q1.rtf giving
    // q1.bmp. A bad picture is therefore reported on the question's name line.
    QTest::newRow("picture that is no bitmap")
        << QByteArray("1\nTopic\n1\n10\nq1.rtf\n1\n")
        << Files{{"q1.rtf", goodRtf}, {"q1.bmp", "not a bitmap"}} << QStringList{"5:1:1"}
        << "Bitmap image is not valid";
    QTest::newRow("valid picture")
        << QByteArray("1\nTopic\n1\n10\nq1.rtf\n1\n")
        << Files{{"q1.rtf", goodRtf}, {"q1.bmp", pictureBytes}} << QStringList{} << QString();
#ifndef Q_OS_WIN // where no file's name ends in a space
    // The picture's name comes out as if the last four characters gave way to ".bmp": "q1.rtf "
    // loses "rtf " and becomes "q1..bmp". The question file itself exists here, so the picture
    // name is what goes wrong.
    QTest::newRow("space after the name")
        << QByteArray("1\nTopic\n1\n10\nq1.rtf \n1\n") << Files{{"q1.rtf ", goodRtf}}
        << QStringList{"5:1:1"} << "q1..bmp";
#endif
    QTest::newRow("space after the name of a file that has none")
        << QByteArray("1\nTopic\n1\n10\nq1.rtf \n1\n") << Files{{"q1.rtf", goodRtf}}
        << QStringList{"5:1:1"} << "q1..bmp";
    QTest::newRow("empty name from a blank line")
        << QByteArray("1\nTopic\n2\n10\n20\n\nq1.rtf\n1\nq2.txt\n4\n") << good
        << QStringList{"6:1:1", "7:1:1"} << "пустая строка";
    QTest::newRow("lines after the last question")
        << clean + "\r\n\r\nq3.rtf\r\n2\r\n"
        << good << QStringList{"12:0:0"} << "после последнего вопроса";
    QTest::newRow("file ends before the last answer")
        << QByteArray("1\nTopic\n2\n10\n20\nq1.rtf\n1\nq2.txt\n") << good
        << QStringList{"8:1:2", "8:0:0"} << "кончается";
}

void BaseCheckTest::problemsStandOnTheirLines() {
    // Every problem an author must fix is reported on the base line that causes it, with its slot.
    QFETCH(QByteArray, base);
    // The alias is needed here: a comma inside a template type would split the macro's arguments.
    QFETCH(Files, files);
    QFETCH(QStringList, expected);
    QFETCH(QString, words);
    BaseFolder folder;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        folder.write(file.key(), file.value());
    // "@none" is handled here, by writing no base at all; other marks such as "@dir" are passed to
    // BaseFolder::write as content.
    if (base != "@none")
        folder.write("base.txt", base);

    const BaseCheck check = checkBase(folder.path("base.txt"));
    QCOMPARE(summarize(check), expected);
    QCOMPARE(check.clean(), expected.isEmpty());
    // A row with a phrase must expect at least one problem, since constFirst and constLast need a
    // non-empty list. The comparison of places above returns early when they differ.
    if (!words.isEmpty()) {
        const QString text = check.problems.constFirst().text + check.problems.constLast().text;
        QVERIFY2(text.contains(words), qPrintable(text));
    }
}

void BaseCheckTest::questionTexts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("problem");
    QTest::newRow("plain text") << QByteArray("Столица Франции?") << false;
    QTest::newRow("plain text with braces") << QByteArray("{1, 2, 3}?") << false;
    QTest::newRow("well-formed RTF") << goodRtf << false;
    QTest::newRow("RTF after blanks") << "\r\n  " + goodRtf << false;
    QTest::newRow("RTF cut off") << goodRtf.chopped(1) << true;
    QTest::newRow("RTF with an extra closing brace") << goodRtf + "}" << true;
    // The font's name is in the table, not in the shown text, and a paragraph mark alone does not
    // count as text.
    QTest::newRow("RTF without any text")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par}") << true;
    // RTF control words are case-sensitive, so this is no RTF header, yet it does not pass as
    // plain text either.
    QTest::newRow("RTF header misspelt") << QByteArray("{\\RTF1 Question}") << true;
    // \bin2 makes the next two bytes raw data. Of the four closing braces two are data and two
    // close the open groups; counting all four would leave two too many.
    QTest::newRow("braces inside binary data do not count")
        << QByteArray("{\\rtf1 Text{\\*\\x \\bin2 }}}}") << false;
}

void BaseCheckTest::questionTexts() {
    // A question file that looks like RTF must read as a whole RTF document with something to show.
    QFETCH(QByteArray, bytes);
    QFETCH(bool, problem);
    QCOMPARE(questionTextProblem(bytes).has_value(), problem);
}

// Each base has one topic, one cost and one question, so a single line number per column is
// enough.
void BaseCheckTest::numbersAreTracedToTheLineOfTheirDigits_data() {
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<int>("costCountLine");
    QTest::addColumn<int>("nameLine");
    QTest::addColumn<int>("answerLine");
    QTest::newRow("plain LF") << QByteArray("1\nT\n1\n10\nq\n1\n") << 3 << 5 << 6;
    QTest::newRow("CR LF") << QByteArray("1\r\nT\r\n1\r\n10\r\nq\r\n1\r\n") << 3 << 5 << 6;
    QTest::newRow("blank lines before numbers")
        << QByteArray("1\nT\n\n\n1\n10\nq\n\n \n1\n") << 5 << 7 << 10;
    // One number is taken per line and the rest dropped. Otherwise 20 and 30 would be left for the
    // question's name.
    QTest::newRow("words after a number")
        << QByteArray("1 topic\nT\n1 cost\n10 20 30\nq\n1 answer\n") << 3 << 5 << 6;
    QTest::newRow("lone CR does not end a line")
        << QByteArray("1\nT\n1\r2\n10\nq\n1\n") << 3 << 5 << 6;
}

void BaseCheckTest::numbersAreTracedToTheLineOfTheirDigits() {
    // A number's line is the one its digits stand on, past any blank lines the reader skipped.
    QFETCH(QByteArray, base);
    QFETCH(int, costCountLine);
    QFETCH(int, nameLine);
    QFETCH(int, answerLine);
    const BaseTrace trace = traceBase(base);
    QCOMPARE(trace.costCountLine, costCountLine);
    // Must come before front(), which needs a non-empty container; a failed comparison leaves the
    // test.
    QCOMPARE(int(trace.questions.size()), 1);
    QCOMPARE(trace.questions.front().nameLine, nameLine);
    QCOMPARE(trace.questions.front().answerLine, answerLine);
    // Zero means that no line stopped the load.
    QCOMPARE(trace.failureLine, 0);
}

void BaseCheckTest::gridMarksEverySlot() {
    // A slot is fine only when nothing is wrong with it or its cost; slots never read are unknown.
    BaseFolder folder;
    folder.write("q.txt", "Question");
    folder.write("base.txt",
                 "2\nA\nB\n3\n10\n0\n30\nq.txt\n1\nq.txt\n1\nq.txt\n9\nq.txt\n1\nq.txt\nx\n");
    const BaseCheck check = checkBase(folder.path("base.txt"));
    using S = SlotState;
    // The zero cost spoils column 2 in both topics, even where the answer is good. Answer 9 spoils
    // the third slot of A. The "x" stops the load at B's second question, so B's third is not
    // read.
    const QList<QList<SlotState>> expected{{S::Fine, S::Faulty, S::Faulty},
                                           {S::Fine, S::Faulty, S::NotRead}};
    QCOMPARE(check.grid, expected);
    const QString report = formatReport(check);
    // Whole rows are matched, spacing included, so a change in column widths must be made here as
    // well.
    QVERIFY2(report.contains(QStringLiteral("тема 1     +     !     !   A\n")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("тема 2     +     !     ?   B\n")), qPrintable(report));
}

void BaseCheckTest::problemNamesItsPlace_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line and slot")
        << 12 << 2 << 3 << QStringLiteral("строка 12, тема 2 «B», стоимость №3 (30): x");
    QTest::newRow("column only") << 6 << 0 << 2 << QStringLiteral("строка 6, стоимость №2 (20): x");
    QTest::newRow("no place") << 0 << 0 << 0 << QStringLiteral("x");
}

void BaseCheckTest::problemNamesItsPlace() {
    // The author finds a problem by its line and by the topic and cost the game shows it under.
    QFETCH(int, line);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    // No files are needed: only topics and costs are looked up, by numbers counted from 1. Row 2
    // gives topics[1], "B", and column 3 gives costs[2], 30.
    BaseCheck check;
    check.topics = {"A", "B"};
    check.costs = {10, 20, 30};
    QCOMPARE(describeProblem({line, row, column, "x"}, check), expected);
}

QTEST_MAIN(BaseCheckTest)
#include "tst_basecheck.moc"
