/*
 * Drives the editor through its commands and its text area and checks that one history serves
 * every change. The longest test records a summary of the base after each step, then walks those
 * records backwards with Undo and forwards with Redo. The other two look at the text area, where
 * neighbouring typing could run together: the keys must move the same history as the menu does,
 * and typing after an undo must open a new entry. The window's modified mark is checked along the
 * way, since it has to follow the position in the history.
 */
#include "fakes/EditorFixture.h"

#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/widgets/RichTextToolBar.h"

#include <QAction>
#include <QTest>
#include <QTextCursor>

#include <functional>

namespace {

// One named change to apply to the editor. The name is a string literal, so it can be handed to
// QVERIFY2 as it is to say which step failed.
struct Step {
    const char* name;
    std::function<void(EditorFixture&)> act;
};

// Every kind of change the editor makes to a base, one after another.
QList<Step> everyKindOfChange(const QString& picture) {
    // The order matters, as each step works on what the earlier ones left: there must be two
    // topics and two costs before one can be moved or removed. The picture's path is captured by
    // value because the steps run after this function has returned, when a reference to the
    // caller's temporary string would dangle.
    return {
        {"topic", [](EditorFixture& e) { e.addTopic(QStringLiteral("Реки")); }},
        {"second topic", [](EditorFixture& e) { e.addTopic(QStringLiteral("Горы")); }},
        {"cost", [](EditorFixture& e) { e.addCost(10); }},
        {"second cost", [](EditorFixture& e) { e.addCost(30); }},
        {"text",
         [](EditorFixture& e) {
             e.selectCell({1, 1});
             e.typeText(QStringLiteral("Какая река"));
         }},
        {"answer", [](EditorFixture& e) { e.chooseAnswer(3); }},
        {"more text after the answer",
         [](EditorFixture& e) { e.typeText(QStringLiteral(" длиннее?")); }},
        {"bold",
         [](EditorFixture& e) {
             QuestionTextEdit& edit = *e.driver().pane().textEdit();
             QTextCursor cursor = edit.textCursor();
             cursor.select(QTextCursor::Document);
             edit.setTextCursor(cursor);
             e.driver().pane().formatBar()->bold->trigger();
         }},
        {"picture", [picture](EditorFixture& e) { e.choosePicture(picture); }},
        {"answer elsewhere",
         [](EditorFixture& e) {
             // The steps after this one select nothing themselves and carry on from this cell. It
             // lies in the second topic and the second cost, which leaves room to move up and
             // left.
             e.selectCell({2, 2});
             e.chooseAnswer(4);
         }},
        {"rename topic",
         [](EditorFixture& e) {
             // The new name is queued before the command that asks for it; the new cost below is
             // handed over the same way.
             e.desktop.texts.append(QStringLiteral("Вершины"));
             e.driver().trigger(EditorCommand::RenameTopic);
         }},
        {"change cost",
         [](EditorFixture& e) {
             e.desktop.numbers.append(20);
             e.driver().trigger(EditorCommand::ChangeCost);
         }},
        {"topic up", [](EditorFixture& e) { e.driver().trigger(EditorCommand::TopicUp); }},
        {"cost left", [](EditorFixture& e) { e.driver().trigger(EditorCommand::CostLeft); }},
        {"remove topic", [](EditorFixture& e) { e.driver().trigger(EditorCommand::RemoveTopic); }},
        {"remove cost", [](EditorFixture& e) { e.driver().trigger(EditorCommand::RemoveCost); }},
    };
}

} // namespace

class EditorUndoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void undoAndRedoWalkThroughEveryChange();
    void textKeysUseTheEditorsHistory_data();
    void textKeysUseTheEditorsHistory();
    void typingAfterUndoStartsANewStep();
};

void EditorUndoTest::undoAndRedoWalkThroughEveryChange() {
    // Undo takes the base back through every change to where it started, and redo forward again
    // to the last, whatever kind of change each was.
    EditorFixture editor;
    const QList<Step> steps =
        everyKindOfChange(editor.writePicture(QStringLiteral("p.png"), {8, 6}, Qt::blue));
    // The list starts with the untouched base, so it ends up one longer than the steps: states[i]
    // is the base before step i and states[i + 1] the base after it.
    QStringList states{summaryOf(editor.window->base().model())};
    for (const Step& step : steps) {
        step.act(editor);
        const QString state = summaryOf(editor.window->base().model());
        // A step that changed nothing would let the walk back pass without proving anything, so
        // each must leave a summary different from the one before.
        QVERIFY2(state != states.last(), step.name);
        states << state;
    }
    QCOMPARE(editor.desktop.count(FakeDesktop::Kind::Failure), 0);

    // One Undo per step is the rule here, even for steps that make several calls. Undoing the last
    // step, i = size - 1, must give states[size - 1], and undoing step 0 gives the untouched base.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        editor.driver().trigger(EditorCommand::Undo);
        QVERIFY2(summaryOf(editor.window->base().model()) == states[i], steps[i].name);
    }
    // With every step undone there is nothing left to undo, and the window must count as
    // unmodified although nothing was ever saved.
    QVERIFY(!editor.driver().action(EditorCommand::Undo).isEnabled());
    QVERIFY(!editor.window->isWindowModified());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        editor.driver().trigger(EditorCommand::Redo);
        QVERIFY2(summaryOf(editor.window->base().model()) == states[i + 1], steps[i].name);
    }
    QVERIFY(!editor.driver().action(EditorCommand::Redo).isEnabled());
    QVERIFY(editor.window->isWindowModified());
}

void EditorUndoTest::textKeysUseTheEditorsHistory_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");
    // Only the second piece of text goes, because the answer chosen between the two keeps them
    // apart as separate steps.
    QTest::newRow("undo") << QKeySequence(QKeySequence::Undo) << QStringLiteral("Первое");
    QTest::newRow("undo, then redo")
        << QKeySequence(QKeySequence::Redo) << QStringLiteral("Первое второе");
}

void EditorUndoTest::textKeysUseTheEditorsHistory() {
    // The undo and redo keys in the text area go through the editor's one history, which then
    // also knows the base is back as it was.
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Первое"));
    editor.chooseAnswer(2);
    editor.typeText(QStringLiteral(" второе"));
    // Undo and redo should only move through the history. A different count afterwards would mean
    // that a key press was recorded as a new edit or that an entry was lost.
    const int steps = editor.window->base().history().count();
    QuestionTextEdit& edit = *editor.driver().pane().textEdit();
    edit.setFocus();
    // The keys go straight to the text area and not through a menu command. Both rows press Undo,
    // and only the second follows it with Redo.
    QTest::keySequence(&edit, QKeySequence::Undo);
    if (keys == QKeySequence(QKeySequence::Redo))
        QTest::keySequence(&edit, QKeySequence::Redo);
    QCOMPARE(edit.toPlainText(), expected);
    QCOMPARE(editor.window->base().history().count(), steps);
    // The answer was chosen before the second text: undoing once left it.
    QCOMPARE(editor.window->base().model().question(1, 1).rightAnswer, 2);
}

void EditorUndoTest::typingAfterUndoStartsANewStep() {
    // Text typed after an undo is a step of its own: undoing it leaves what was there before it,
    // and the base counts as changed even where the undo had made it saved.
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("abc"));
    editor.saveAs(editor.path(QStringLiteral("base.txt")));
    QVERIFY(!editor.window->isWindowModified());
    editor.typeText(QStringLiteral("d"));
    QVERIFY(editor.window->isWindowModified());
    editor.driver().trigger(EditorCommand::Undo);
    QVERIFY(!editor.window->isWindowModified());
    // The undo has just brought the base back to its saved state. If this letter were joined to
    // the entry for "abc", the next Undo would take away more than the "e", so both the text and
    // the modified mark are checked on each side of it.
    editor.typeText(QStringLiteral("e"));
    QVERIFY(editor.window->isWindowModified());
    QCOMPARE(editor.shownText().toPlainText(), QStringLiteral("abce"));
    editor.driver().trigger(EditorCommand::Undo);
    QCOMPARE(editor.shownText().toPlainText(), QStringLiteral("abc"));
    QVERIFY(!editor.window->isWindowModified());
}

QTEST_MAIN(EditorUndoTest)
#include "tst_editor_undo.moc"
