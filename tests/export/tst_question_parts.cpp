/*
 * Checks when questionParts cuts a question's text into a question and four answers, and when it
 * must leave the text alone. Texts that should come apart are made by the real importer from a
 * table written as CSV, then checked in memory and after a save and reopen, so export has to undo
 * what import did. Texts that should stay whole are built by hand with a text cursor, each missing
 * the imported shape in its own way. For those the question holds everything and the answers are
 * empty.
 */
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"
#include "spreadsheets/export/CsvSheet.h"
#include "spreadsheets/export/QuestionParts.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

using Answers = std::array<QString, SheetAnswerCount>;

// A base of one question imported from a row with these cells.
BaseModel importedBase(const QString& question, const Answers& answers) {
    const SheetTable table{importHeader(),
                           {{QStringLiteral("Тема"), 10, question, answers, 1, QString()}}};
    SpreadsheetImport imported = importSpreadsheet(csvSheet(table), QString());
    // This helper returns a value, so the QtTest checks, which leave with a bare return, can't be
    // used in it. A row that fails to import ends the whole run with its problem as the message.
    if (!imported.problems.isEmpty())
        qFatal("%s", qPrintable(describeImportProblem(imported.problems.constFirst())));
    // The base is a member of a local object, which a plain return would copy, so it is moved out
    // explicitly.
    return std::move(imported.base);
}

void insertList(QTextCursor& cursor, QTextListFormat::Style style, const QStringList& items) {
    // A new block comes first because createList turns the current paragraph into the first item,
    // and without it the question would become item 1.
    cursor.insertBlock();
    cursor.createList(style);
    // The first item already has its paragraph. Each later insertBlock takes over the list format
    // of the one before, which keeps the items in one list.
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k > 0)
            cursor.insertBlock();
        cursor.insertText(items[k]);
    }
}

} // namespace

class QuestionPartsTest : public QObject {
    Q_OBJECT
private slots:
    void importedQuestionsComeApart_data();
    void importedQuestionsComeApart();
    void otherTextStaysWhole_data();
    void otherTextStaysWhole();
};

void QuestionPartsTest::importedQuestionsComeApart_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("plain") << "Самая длинная река Европы?"
                           << QStringList{"Дунай", "Волга", "Днепр", "Рейн"};
    QTest::newRow("question of lines")
        << "Первая строка\nвторая строка\n\nпосле пустой" << QStringList{"а", "б", "в", "г"};
    // The answer "1." looks like an item's number and must still come back as plain text.
    QTest::newRow("inner spaces and quotes")
        << "Что значит  \"исток\"?" << QStringList{"a  b", "\"в\"", "1.", "—"};
    // Empty answers still have to count as items, or there would be fewer than four and the text
    // would not come apart.
    QTest::newRow("empty answers") << "Только вопрос" << QStringList{"", "", "", ""};
    QTest::newRow("one empty answer") << "Вопрос" << QStringList{"а", "", "в", "г"};
}

void QuestionPartsTest::importedQuestionsComeApart() {
    // A question the import made from its question and four answers comes apart into the same
    // cells, as imported and as saved and opened again.
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    // Every data row has to give four answers, as a shorter list would be read past its end here.
    const Answers cells{answers[0], answers[1], answers[2], answers[3]};
    BaseModel base = importedBase(question, cells);
    BaseFolder folder;
    base.save(folder.path(QStringLiteral("base.txt")));
    const BaseModel reopened = BaseModel::open(folder.path(QStringLiteral("base.txt")));
    // The cast gives both pointers one type, which a braced list in a for loop needs: base is not
    // const and reopened is.
    for (const BaseModel* model : {static_cast<const BaseModel*>(&base), &reopened}) {
        const QuestionParts parts = questionParts(*model->question(1, 1).text);
        QVERIFY(parts.split);
        QCOMPARE(parts.question, question);
        QCOMPARE(parts.answers, cells);
    }
}

void QuestionPartsTest::otherTextStaysWhole_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("whole");
    QTest::newRow("paragraphs") << "paragraphs"
                                << "Реки\nКакая река длиннее?\n1. Дунай";
    // The characters are the same as those expected from a real numbered list, so only the
    // document's list structure can tell the two apart.
    QTest::newRow("numbers typed with spaces") << "typed numbers"
                                               << "Вопрос\n1. а\n2. б\n3. в\n4. г";
    QTest::newRow("three items") << "three items"
                                 << "Вопрос\n1. а\n2. б\n3. в";
    QTest::newRow("text after the list") << "text after"
                                         << "Вопрос\n1. а\n2. б\n3. в\n4. г\nПодсказка";
    QTest::newRow("bullets") << "bullets"
                             << "Вопрос\n• а\n• б\n• в\n• г";
    QTest::newRow("list from the start") << "list only"
                                         << "1. а\n2. б\n3. в\n4. г";
    QTest::newRow("breaks, picture, control") << "breaks"
                                              << "строка\nещё  строка";
}

void QuestionPartsTest::otherTextStaysWhole() {
    // Text of any other shape stays whole in the question's cell, each list item with its
    // number or bullet, a line break as a new line, without what a cell cannot hold.
    QFETCH(QString, shape);
    QFETCH(QString, whole);
    QTextDocument document;
    QTextCursor cursor(&document);
    const QStringList items{"а", "б", "в", "г"};
    // The last branch has no test of its own, so a new data row with a shape not named here would
    // quietly get the text with breaks and a picture.
    if (shape == u"paragraphs") {
        cursor.insertText(QStringLiteral("Реки\nКакая река длиннее?\n1. Дунай"));
    } else if (shape == u"typed numbers") {
        cursor.insertText(QStringLiteral("Вопрос\n1. а\n2. б\n3. в\n4. г"));
    } else if (shape == u"three items") {
        cursor.insertText(QStringLiteral("Вопрос"));
        insertList(cursor, QTextListFormat::ListDecimal, items.first(3));
    } else if (shape == u"text after") {
        cursor.insertText(QStringLiteral("Вопрос"));
        insertList(cursor, QTextListFormat::ListDecimal, items);
        // The empty block format takes this paragraph out of the list; a plain insertBlock would
        // make it a fifth item.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("Подсказка"));
    } else if (shape == u"bullets") {
        cursor.insertText(QStringLiteral("Вопрос"));
        insertList(cursor, QTextListFormat::ListDisc, items);
    } else if (shape == u"list only") {
        cursor.createList(QTextListFormat::ListDecimal);
        cursor.insertText(items[0]);
        for (qsizetype k = 1; k < items.size(); ++k) {
            cursor.insertBlock();
            cursor.insertText(items[k]);
        }
    } else {
        // Of these, the line separator should become a new line and the no-break space an ordinary
        // one, giving two spaces in a row, while the control character and the picture's
        // placeholder should vanish.
        cursor.insertText(QStringLiteral("строка") + QChar(QChar::LineSeparator) +
                          QStringLiteral("ещё") + QChar(QChar::Nbsp) + u' ' + QChar(0x07));
        cursor.insertImage(QStringLiteral("picture"));
        cursor.insertText(QStringLiteral("строка"));
    }
    const QuestionParts parts = questionParts(document);
    QVERIFY(!parts.split);
    QCOMPARE(parts.question, whole);
    QCOMPARE(parts.answers, Answers());
}

QTEST_MAIN(QuestionPartsTest)
#include "tst_question_parts.moc"
