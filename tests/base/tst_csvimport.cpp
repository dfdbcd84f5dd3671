/*
 * Builds small CSV quizzes in memory, imports them and compares the outcome, flattened into lists
 * of text lines, with the expected lines. An import hands back problems, warnings and a base; the
 * tests look at the problems before they read the base, since a file with problems leaves it
 * without topics. Table-driven tests come in pairs: Qt Test calls the slot ending in _data to fill
 * a table, then runs its partner once per table row, where QFETCH reads the columns by name. A
 * column's type and name must therefore agree in both slots of a pair.
 */
#include "fakes/ModelSummary.h"
#include "fakes/TestFiles.h"
#include "spreadsheets/import/QuestionFit.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <memory>

namespace {

// The order fixes the column letters that the expected problems name: topic is A, cost B, question
// C, right answer H. A column a test appends becomes I.
const QString RussianHeader =
    QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ");

// The header and the rows, one a line.
QByteArray csv(const QString& header, const QStringList& rows) {
    // An empty string among the rows becomes a blank line, and with no rows the file is the header
    // and its line end.
    return (QStringList{header} + rows).join(u'\n').toUtf8() + '\n';
}

// A full row for topic and cost whose question is "Q topic cost", right answer 1.
QString row(const QString& topic, const QString& cost, const QString& right = QStringLiteral("1")) {
    // Nothing is quoted, so a semicolon or a leading quote in an argument would change the
    // columns. row("Реки", "20") gives "Реки;20;Q Реки 20;a;b;c;d;1".
    return QStringLiteral("%1;%2;Q %1 %2;a;b;c;d;%3").arg(topic, cost, right);
}

// The font families and point sizes of the document's text, its paragraph marks included.
QStringList fontsOf(const QTextDocument& document) {
    // Holds distinct entries such as "Arial 28", so a single entry means that the whole text has
    // one font and one size.
    QStringList fonts;
    const auto add = [&fonts](const QTextCharFormat& format) {
        const QString font = QStringLiteral("%1 %2")
                                 .arg(format.fontFamilies().toStringList().join(u','))
                                 .arg(format.fontPointSize());
        if (!fonts.contains(font))
            fonts << font;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph mark has a format of its own, and an empty paragraph has no fragments, so
        // the loop below would miss a stray font there.
        add(block.charFormat());
        for (auto run = block.begin(); !run.atEnd(); ++run)
            add(run.fragment().charFormat());
    }
    return fonts;
}

// Sets every character, paragraph marks included, one point above the size it was written at.
void enlarge(QTextDocument& document, int points) {
    QTextCharFormat larger;
    // Just the size is set, so merging this format leaves the family and the other properties as
    // they were.
    larger.setFontPointSize(points + 1);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // The selection made next stops before the paragraph mark, so the mark needs this merge of
        // its own.
        cursor.mergeBlockCharFormat(larger);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(larger);
    }
}

// Serves problems and warnings alike, and keeps their order, so the tests also pin the order in
// which they are told.
QStringList describeAll(const QList<ImportProblem>& problems) {
    QStringList lines;
    for (const ImportProblem& problem : problems)
        lines.append(describeImportProblem(problem));
    return lines;
}

} // namespace

class CsvImportTest : public QObject {
    Q_OBJECT
private slots:
    void goodFilesMakeABase_data();
    void goodFilesMakeABase();
    void answersFollowTheQuestionAsANumberedList();
    void picturesComeFromBesideTheFile();
    void questionsTakeTheLargestSizeThatFits_data();
    void questionsTakeTheLargestSizeThatFits();
    void everyProblemIsToldWithItsRowAndColumn_data();
    void everyProblemIsToldWithItsRowAndColumn();
};

// Expected lines give the topics, then the costs, then the questions topic by topic in that cost
// order, each led by its right answer. In the first row cost 20 appears before 10, so "Горы 20"
// with answer 4 is listed before "Горы 10" with answer 3, though the file has them the other way
// round.
void CsvImportTest::goodFilesMakeABase_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("described");
    QTest::newRow("Russian header; topics and costs in the order they first appear")
        << csv(RussianHeader, {row("Реки", "20"), row("Горы", "10", "3"), row("Реки", "10", "2"),
                               row("Горы", "20", "4")})
        << QStringList{"topic Реки",
                       "topic Горы",
                       "cost 20",
                       "cost 10",
                       "1 rich \"Q Реки 20|a|b|c|d\"",
                       "2 rich \"Q Реки 10|a|b|c|d\"",
                       "4 rich \"Q Горы 20|a|b|c|d\"",
                       "3 rich \"Q Горы 10|a|b|c|d\""};
    // The answers stand in reverse columns yet come out as a, b, c, d, so columns are found by
    // name. The quoted question holds the separator, doubled quotes and a line break, which splits
    // it into two paragraphs, and the Notes column is passed over.
    QTest::newRow("English header in another order, commas, quotes, Windows-1251")
        << windows1251(QStringLiteral(
               "Right answer,Answer 4,Answer 3,Answer 2,Answer 1,Question,Cost,Topic,Notes\r\n"
               "2,d,c,b,a,\"Две строки,\r\nи \"\"кавычки\"\"\",5,Тема,ignored\r\n"))
        << QStringList{"topic Тема", "cost 5", "2 rich \"Две строки,|и \"кавычки\"|a|b|c|d\""};
    // Two kinds of blank row are tried: an empty line and a line of eight empty fields. Neither
    // gives a question or a problem.
    QTest::newRow("other accepted names, blank rows skipped")
        << csv(QStringLiteral("тема;цена;вопрос;ответ1;ответ2;ответ3;ответ4;правильный"),
               {QString(), QStringLiteral(";;;;;;;"), row("T", "1")})
        << QStringList{"topic T", "cost 1", "1 rich \"Q T 1|a|b|c|d\""};
}

void CsvImportTest::goodFilesMakeABase() {
    // A spreadsheet of one question a row makes the base it describes.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, described);
    const SpreadsheetImport import = importSpreadsheet(bytes, QString());
    // Comparing the lines rather than a count makes a failure print the problems themselves.
    QCOMPARE(describeAll(import.problems), QStringList());
    QCOMPARE(describeAll(import.base), described);
}

void CsvImportTest::answersFollowTheQuestionAsANumberedList() {
    // The question's paragraphs come first, then its four answers as one decimal list.
    const SpreadsheetImport import = importSpreadsheet(
        csv(RussianHeader, {QStringLiteral("T;1;\"Line 1\nLine 2\";a;b;c;d;1")}), QString());
    QCOMPARE(import.problems.size(), 0);
    // Topic and cost are positions counted from 1, not the values in the file.
    const QTextDocument& text = *import.base.question(1, 1).text;
    QStringList blocks;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // A list item shows its marker, its text and 1 if the style is decimal. The marker is
        // worked out from the item's place in its list, so four separate lists would each give
        // "1." and fail the comparison.
        blocks.append(list ? QStringLiteral("%1 %2 (%3)")
                                 .arg(list->itemText(block), block.text())
                                 .arg(list->format().style() == QTextListFormat::ListDecimal)
                           : block.text());
    }
    QCOMPARE(blocks,
             (QStringList{"Line 1", "Line 2", "1. a (1)", "2. b (1)", "3. c (1)", "4. d (1)"}));
}

void CsvImportTest::picturesComeFromBesideTheFile() {
    // A picture path is taken relative to the CSV file, Windows-made names included.
    BaseFolder folder;
    // The file is pics/Map.png while the cell below says PICS\map.png, so both the letter case and
    // the separator have to be bridged on systems where they matter.
    folder.write(QStringLiteral("pics/Map.png"), imageBytes(patternImage(6, 4), "PNG"));
    const QString file =
        folder.write(QStringLiteral("quiz.csv"),
                     csv(RussianHeader + QStringLiteral(";Картинка"),
                         {row("T", "1") + QStringLiteral(";PICS\\map.png"), row("T", "2") + u';'}));
    // No folder is passed here: the importer has to take it from the path of the CSV file.
    const SpreadsheetImport import = importSpreadsheetFile(file);
    QCOMPARE(describeAll(import.problems), QStringList());
    // Images of different pixel formats do not compare equal, and reading a PNG may yield another
    // format than the pattern has, so both sides are converted first.
    QCOMPARE(import.base.question(1, 1).picture.convertToFormat(QImage::Format_RGB32),
             patternImage(6, 4).convertToFormat(QImage::Format_RGB32));
    // The second row ends in an empty picture cell, which means no picture and is not a problem.
    QVERIFY(import.base.question(1, 2).picture.isNull());
}

// An invalid QSize stands for a question without a picture. The sizes in between depend on font
// metrics, so those rows give a range instead of an exact number.
void CsvImportTest::questionsTakeTheLargestSizeThatFits_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("points");
    QTest::addColumn<QStringList>("warnings");
    const QString words = QStringLiteral("слово ").repeated(100);
    QTest::newRow("short") << QStringLiteral("Короткий?") << QSize() << 28 << QStringList();
    QTest::newRow("a hundred words") << words << QSize() << 0 << QStringList();
    QTest::newRow("forty words above a picture")
        << QStringLiteral("слово ").repeated(40) << QSize(400, 200) << 0 << QStringList();
    // Two thousand words do not fit at the smallest size. The outcome is a warning on row 2,
    // column C, and the question is still imported.
    QTest::newRow("too long even at 14 points")
        << words.repeated(20) << QSize() << 14
        << QStringList{"строка 2, столбец C «Вопрос»: вопрос с ответами не помещается в поле "
                       "вопроса игры даже шрифтом 14 пт: в игре его придётся прокручивать"};
}

void CsvImportTest::questionsTakeTheLargestSizeThatFits() {
    // A question and its answers are written in Arial at one size, the largest from 28 down to 14
    // points at which they show whole in the game's text area; a question that never does is
    // written at 14 points with a warning naming its row. Points 0 stand for any size between.
    QFETCH(QString, question);
    QFETCH(QSize, picture);
    QFETCH(int, points);
    QFETCH(QStringList, warnings);
    BaseFolder folder;
    QString header = RussianHeader;
    QString line = QStringLiteral("T;1;%1;a;b;c;d;1").arg(question);
    // The header and the row must gain the picture column together, or the file name would have no
    // column to belong to.
    if (picture.isValid()) {
        QImage image(picture, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is encoded.
        image.fill(Qt::white);
        folder.write(QStringLiteral("picture.png"), imageBytes(image, "PNG"));
        header += QStringLiteral(";Картинка");
        line += QStringLiteral(";picture.png");
    }
    // The picture's name is relative, so the folder it was written to is passed along.
    const SpreadsheetImport import = importSpreadsheet(csv(header, {line}), folder.dir.path());
    QCOMPARE(describeAll(import.problems), QStringList());
    QCOMPARE(describeAll(import.warnings), warnings);
    const QTextDocument& text = *import.base.question(1, 1).text;
    const QStringList fonts = fontsOf(text);
    // One entry covers text, answers and paragraph marks, which proves the single font and size.
    QCOMPARE(fonts.size(), 1);
    QVERIFY2(fonts.constFirst().startsWith(QStringLiteral("Arial ")), qPrintable(fonts.join(u'|')));
    // Takes what follows the first space: "Arial 28" gives 28. The check above has made sure that
    // Arial is the one family, so the size comes right after it.
    const int written = fonts.constFirst().section(u' ', 1).toInt();
    if (points > 0)
        QCOMPARE(written, points);
    else
        QVERIFY2(written > 14 && written < 28, qPrintable(fonts.constFirst()));
    const int pictureHeight = picture.isValid() ? picture.height() : 0;
    // Ties the warning to the measurement: text without a warning must fit, and text with one must
    // not.
    QCOMPARE(fitsQuestionTextArea(text, pictureHeight), warnings.isEmpty());
    // Proves that no larger size was passed over: text written at 20 points must stop fitting at
    // 21. At 28 the range ends, and text with a warning does not fit even as it is, so both are
    // left out.
    if (written < 28 && warnings.isEmpty()) {
        // The enlarging is done on a clone because the base's text is const; a clone made without
        // a parent belongs to the caller.
        std::unique_ptr<QTextDocument> larger(text.clone());
        enlarge(*larger, written);
        QVERIFY(!fitsQuestionTextArea(*larger, pictureHeight));
    }
}

void CsvImportTest::everyProblemIsToldWithItsRowAndColumn_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("problems");
    // A missing column has no letter to show, so it is told by its name alone in row 1. The
    // absence of questions is not told as well.
    QTest::newRow("missing columns")
        << csv(QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3"), {})
        << QStringList{"строка 1, столбец «ответ 4»: нет такого столбца в заголовке",
                       "строка 1, столбец «верный ответ»: нет такого столбца в заголовке"};
    // "cost" is another accepted name for «Стоимость», so the ninth column, I, repeats column B.
    QTest::newRow("a column named twice")
        << csv(RussianHeader + QStringLiteral(";cost"), {row("T", "1") + QStringLiteral(";2")})
        << QStringList{"строка 1, столбец I «cost»: второй столбец для «стоимость»: первый — B"};
    QTest::newRow("cost not a number, right answer not 1-4, all at once")
        << csv(RussianHeader, {row("T", "abc"), row("T", "10", "5"), row("T", "20", "")})
        << QStringList{"строка 2, столбец B «Стоимость»: \"abc\" — не число",
                       "строка 3, столбец H «Верный ответ»: верный ответ 5 — не от 1 до 4",
                       "строка 4, столбец H «Верный ответ»: пусто, а нужно число"};
    // The costs are 10 and 20, so B lacks a question at 20, told at B's only row, 4. The second A
    // 10 is row 5 and points back to row 2; the two come out in row order.
    QTest::newRow("two questions for one slot and a slot left empty")
        << csv(RussianHeader, {row("A", "10"), row("A", "20"), row("B", "10"), row("A", "10")})
        << QStringList{"строка 4, столбец B «Стоимость»: у темы «B» нет вопроса стоимостью 20",
                       "строка 5, столбец B «Стоимость»: второй вопрос темы «A» стоимостью 10: "
                       "первый — в строке 2"};
    // The last row has empty answers too, yet just its empty question is told. Row 2 names cost 10
    // without a topic, and T is not blamed for lacking a question at that cost.
    QTest::newRow("empty topic, zero cost, empty question")
        << csv(RussianHeader, {row("", "10"), row("T", "0"), QStringLiteral("T;5;;;;;;1")})
        << QStringList{"строка 2, столбец A «Тема»: тема не указана",
                       "строка 3, столбец B «Стоимость»: стоимость 0: верный ответ не даст ни "
                       "одного хода",
                       "строка 4, столбец C «Вопрос»: вопрос пуст: ни текста, ни картинки"};
    // Cost n stands in row n + 1 because the header is row 1, so the eleventh cost is told at row
    // 12.
    QStringList elevenCosts;
    for (int cost = 1; cost <= 11; ++cost)
        elevenCosts.append(row("T", QString::number(cost)));
    QTest::newRow("more than 10 costs")
        << csv(RussianHeader, elevenCosts)
        << QStringList{"строка 12, столбец B «Стоимость»: стоимость 11 — уже 11-я, а в игре не "
                       "больше 10 стоимостей"};
    // All the topics share cost 1, so no slot is empty and the limit is the one problem. Topic 101
    // stands in row 102.
    QStringList manyTopics;
    for (int topic = 1; topic <= 101; ++topic)
        manyTopics.append(row(QStringLiteral("T%1").arg(topic), "1"));
    QTest::newRow("more than 100 topics")
        << csv(RussianHeader, manyTopics)
        << QStringList{"строка 102, столбец A «Тема»: тема «T101» — уже 101-я, а в игре не "
                       "больше 100 тем"};
    // The open quote swallows the rest of the file into the question field, so row 3 ends at
    // column C and its right answer reads as empty. That is why one fault gives two problems.
    QTest::newRow("unclosed quote")
        << csv(RussianHeader, {row("T", "1"), QStringLiteral("T;2;\"open;a;b;c;d;1")})
        << QStringList{"строка 3: кавычка не закрыта до конца файла",
                       "строка 3, столбец H «Верный ответ»: пусто, а нужно число"};
    QTest::newRow("picture that does not open")
        << csv(RussianHeader + QStringLiteral(";Picture"),
               {row("T", "1") + QStringLiteral(";gone.png")})
        << QStringList{
               "строка 2, столбец I «Picture»: картинка «gone.png» не открывается: File not found"};
    // Blank lines alone give no header to point at, so this problem names neither row nor column.
    QTest::newRow("no header") << QByteArray("\n\n")
                               << QStringList{"в файле нет ни строки заголовка, ни вопросов"};
    QTest::newRow("no questions") << csv(RussianHeader, {})
                                  << QStringList{"строка 1: под заголовком нет ни одного вопроса"};
}

void CsvImportTest::everyProblemIsToldWithItsRowAndColumn() {
    // Every problem of the file is told at once, with the spreadsheet's row and the column, and
    // no base is made while any remains.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problems);
    BaseFolder folder;
    const SpreadsheetImport import = importSpreadsheet(bytes, folder.dir.path());
    QCOMPARE(describeAll(import.problems), problems);
    // A base without topics is how the import shows that it made none.
    QCOMPARE(import.base.topicCount(), 0);
}

// Sizing the questions lays their text out, which needs Qt's fonts.
QTEST_MAIN(CsvImportTest)
#include "tst_csvimport.moc"
