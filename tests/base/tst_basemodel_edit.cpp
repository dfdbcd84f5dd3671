/*
 * Checks edits of a BaseModel in memory, without reading or writing a base. Table rows carry the
 * edit as a function, which the test applies to a fresh model of two topics by two costs. The
 * outcome is then flattened into lines of text, by listed() for problems and texts() for the
 * structure, so that one comparison covers both content and order.
 */
#include "base_reading/io/Errors.h"
#include "game/state/GameState.h"
#include "question_base/model/BaseModel.h"

#include <QTest>
#include <QTextDocument>

#include <functional>

namespace {

// Two topics by two costs, every question a text with right answer 1.
BaseModel fullModel() {
    BaseModel model;
    model.insertTopic(1, QStringLiteral("A"));
    model.insertTopic(2, QStringLiteral("B"));
    model.insertCost(1, 10);
    model.insertCost(2, 20);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            // Each text records the slot it was made in, "2.1" for topic 2 and cost 1, so after a
            // move it still tells where the question came from.
            model.question(r, c).text->setPlainText(QStringLiteral("%1.%2").arg(r).arg(c));
            model.question(r, c).rightAnswer = 1;
        }
    }
    return model;
}

// Formats a problem as "row.column text". A 0 stands for no single row or column: "0.2" concerns
// the whole of cost 2, "2.0" the whole of topic 2, and "0.0" the base.
QStringList listed(const QList<BaseProblem>& problems) {
    QStringList lines;
    for (const BaseProblem& problem : problems)
        lines.append(
            QStringLiteral("%1.%2 %3").arg(problem.row).arg(problem.column).arg(problem.text));
    return lines;
}

// Writes one line for each topic with its questions by cost, such as "A: 10=1.1 20=1.2"; an empty
// question leaves nothing after the equals sign.
QStringList texts(const BaseModel& model) {
    QStringList lines;
    for (int r = 1; r <= model.topicCount(); ++r) {
        QString line = model.topic(r) + u':';
        for (int c = 1; c <= model.costCount(); ++c)
            line += QStringLiteral(" %1=%2")
                        .arg(model.cost(c))
                        .arg(model.question(r, c).text->toPlainText());
        lines.append(line);
    }
    return lines;
}

using Edit = std::function<void(BaseModel&)>;

} // namespace

class BaseModelEditTest : public QObject {
    Q_OBJECT
private slots:
    void problemsInTheCheckersWords_data();
    void problemsInTheCheckersWords();
    void structureKeepsQuestionsWithTheirSlots_data();
    void structureKeepsQuestionsWithTheirSlots();
    void limitsAreTheGames();
    void cloneCopiesTheDocuments();
};

void BaseModelEditTest::problemsInTheCheckersWords_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("a full base") << Edit([](BaseModel&) {}) << QStringList();
    QTest::newRow("no topics") << Edit([](BaseModel& m) {
        // Removing topic 1 moves topic 2 into its place, so the same call twice empties the list.
        m.removeTopic(1);
        m.removeTopic(1);
    }) << QStringList{"0.0 число тем 0: в игре не будет ни одного вопроса"};
    QTest::newRow("no costs") << Edit([](BaseModel& m) {
        m.removeCost(1);
        m.removeCost(1);
    }) << QStringList{"0.0 число стоимостей 0: в игре не будет ни одного вопроса"};
    QTest::newRow("cost of zero") << Edit([](BaseModel& m) {
        m.setCost(2, 0);
    }) << QStringList{"0.2 стоимость 0: верный ответ не даст ни одного хода"};
    // Spaces and line breaks alone do not count as text.
    QTest::newRow("empty question")
        << Edit([](BaseModel& m) { m.question(2, 1).text->setPlainText(QStringLiteral("  \n ")); })
        << QStringList{"2.1 вопрос пуст: ни текста, ни картинки"};
    // An empty question gives one problem only; its missing answer is not listed as well.
    QTest::newRow("empty question without an answer") << Edit([](BaseModel& m) {
        m.question(2, 1).text->clear();
        m.question(2, 1).rightAnswer = BaseQuestion::NoRightAnswer;
    }) << QStringList{"2.1 вопрос пуст: ни текста, ни картинки"};
    QTest::newRow("no answer chosen")
        << Edit([](BaseModel& m) { m.question(1, 2).rightAnswer = BaseQuestion::NoRightAnswer; })
        << QStringList{"1.2 номер верного ответа 0 — ответ не выбран: верно не ответит ни одна "
                       "команда"};
    // The right answer is still 1 from fullModel(), so a picture without text leaves nothing to
    // report.
    QTest::newRow("picture alone is a question") << Edit([](BaseModel& m) {
        m.question(2, 1).text->clear();
        m.question(2, 1).picture = QImage(2, 2, QImage::Format_RGB32);
    }) << QStringList();
    QTest::newRow("right answer outside 1..4")
        << Edit([](BaseModel& m) { m.question(1, 2).rightAnswer = 5; })
        << QStringList{
               "1.2 номер верного ответа 5 — не от 1 до 4: верно не ответит ни одна команда"};
    // The stored message is split at its line break into two problems of the same slot. It also
    // takes the place of the "empty question" problem, although the text was cleared.
    QTest::newRow("what kept a question from opening, a problem a line") << Edit([](BaseModel& m) {
        m.question(1, 1).text->clear();
        m.question(1, 1).openProblem = QStringLiteral("файл вопроса «a.txt» не найден\nкартинка");
    }) << QStringList{"1.1 файл вопроса «a.txt» не найден", "1.1 картинка"};
    QTest::newRow("topic split by a line break")
        << Edit([](BaseModel& m) { m.renameTopic(2, QStringLiteral("B\nC")); })
        << QStringList{"2.0 название темы разбито на строки: в файле базы оно стало бы несколькими "
                       "строками"};
}

void BaseModelEditTest::problemsInTheCheckersWords() {
    // The model lists what the game would meet, in the words of the checker.
    QFETCH(Edit, edit);
    QFETCH(QStringList, problems);
    BaseModel model = fullModel();
    edit(model);
    // Compares the order of the problems as well as their words.
    QCOMPARE(listed(model.problems()), problems);
}

void BaseModelEditTest::structureKeepsQuestionsWithTheirSlots_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("texts");
    // The new topic takes position 2 and pushes B to 3; it gets an empty question for each
    // existing cost.
    QTest::newRow("insert a topic in the middle")
        << Edit([](BaseModel& m) { m.insertTopic(2, QStringLiteral("N")); })
        << QStringList{"A: 10=1.1 20=1.2", "N: 10= 20=", "B: 10=2.1 20=2.2"};
    // Position 3 is one past the last cost, which appends; every topic gains an empty question
    // there.
    QTest::newRow("append a cost") << Edit([](BaseModel& m) { m.insertCost(3, 30); })
                                   << QStringList{"A: 10=1.1 20=1.2 30=", "B: 10=2.1 20=2.2 30="};
    QTest::newRow("remove the first cost")
        << Edit([](BaseModel& m) { m.removeCost(1); }) << QStringList{"A: 20=1.2", "B: 20=2.2"};
    QTest::newRow("move a topic down") << Edit([](BaseModel& m) { m.moveTopic(1, 2); })
                                       << QStringList{"B: 10=2.1 20=2.2", "A: 10=1.1 20=1.2"};
    // Moving a cost reorders the questions of every topic, not just the cost's own number.
    QTest::newRow("move a cost left") << Edit([](BaseModel& m) { m.moveCost(2, 1); })
                                      << QStringList{"A: 20=1.2 10=1.1", "B: 20=2.2 10=2.1"};
}

void BaseModelEditTest::structureKeepsQuestionsWithTheirSlots() {
    // Inserting, removing and moving topics and costs carries each question with its slot.
    QFETCH(Edit, edit);
    QFETCH(QStringList, texts);
    BaseModel model = fullModel();
    edit(model);
    // QFETCH has declared a local variable called texts, so "::" is needed to reach the helper
    // function.
    QCOMPARE(::texts(model), texts);
}

void BaseModelEditTest::limitsAreTheGames() {
    // A model holds no more topics and costs than the game has room for.
    BaseModel model;
    for (int r = 1; r <= MaxTopics; ++r)
        model.insertTopic(r, QString::number(r));
    for (int c = 1; c <= MaxCosts; ++c)
        model.insertCost(c, c);
    // Position 1 is valid in a full model, so the limit is the only ground for refusal. The counts
    // checked afterwards show that a refused insert adds nothing.
    QVERIFY_THROWS_EXCEPTION(TooManyError, model.insertTopic(1, QStringLiteral("one more")));
    QVERIFY_THROWS_EXCEPTION(TooManyError, model.insertCost(1, 99));
    QCOMPARE(model.topicCount(), MaxTopics);
    QCOMPARE(model.costCount(), MaxCosts);
}

void BaseModelEditTest::cloneCopiesTheDocuments() {
    // A clone edits apart from its original.
    BaseModel model = fullModel();
    BaseModel copy = model.clone();
    // The text is reached through a pointer, so a clone that copied just the pointer would change
    // the original's document too.
    copy.question(1, 1).text->setPlainText(QStringLiteral("changed"));
    copy.renameTopic(1, QStringLiteral("Z"));
    QCOMPARE(model.question(1, 1).text->toPlainText(), QStringLiteral("1.1"));
    QCOMPARE(model.topic(1), QStringLiteral("A"));
}

// Runs without a window system: the documents and images here are used as data and nothing is
// displayed.
QTEST_GUILESS_MAIN(BaseModelEditTest)
#include "tst_basemodel_edit.moc"
