/*
 * Builds a small question base through the editor's own commands, saves it, and has independent
 * readers show that nothing was lost. One test compares a summary taken before saving with the
 * same summary of the reopened base, opened by the model alone or by a second editor. The other
 * gives a saved file to the checking tool and then to the game's loader, which fills the global
 * Game. The base mixes plain text, bold text, a picture in one cell and four different right
 * answers, so a part that is dropped or swapped changes a compared value.
 */
#include "fakes/CheckTool.h"
#include "fakes/EditorFixture.h"

#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/widgets/RichTextToolBar.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "question_base/question/QuestionFile.h"

#include <QAction>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Makes the base of two topics and two costs through the editor's own menus and panes: plain
// and formatted questions, every answer, a PNG picture. Leaves it unsaved.
void makeSmallBase(EditorFixture& editor, const QString& pictureFile) {
    // Topics and costs go in first, since a cell is where the two meet. Cells are named {topic,
    // cost} and counted from 1, so {1, 2} is География for 20.
    editor.addTopic(QStringLiteral("География"));
    editor.addTopic(QStringLiteral("История"));
    editor.addCost(10);
    editor.addCost(20);

    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Столица Франции? 1) Париж 2) Лион 3) Ницца 4) Марсель"));
    editor.chooseAnswer(1);

    editor.selectCell({1, 2});
    editor.typeText(QStringLiteral("Самая длинная река "));
    // A word in bold makes the question rich.
    QuestionTextEdit& edit = *editor.driver().pane().textEdit();
    // Bold works as a switch: this trigger turns it on for what is typed next, and the second
    // turns it off so that the rest of the question stays normal.
    editor.driver().pane().formatBar()->bold->trigger();
    typeInto(edit, QStringLiteral("Европы"));
    editor.driver().pane().formatBar()->bold->trigger();
    typeInto(edit, QStringLiteral("? 1) Дунай 2) Волга 3) Рейн 4) Днепр"));
    editor.chooseAnswer(2);

    editor.selectCell({2, 1});
    editor.typeText(QStringLiteral("Кто изображён на картинке?"));
    editor.chooseAnswer(3);
    editor.choosePicture(pictureFile);

    editor.selectCell({2, 2});
    editor.typeText(QStringLiteral("Год основания Петербурга? 1) 1700 2) 1703 3) 1712 4) 1721"));
    editor.chooseAnswer(4);
}

// Where the text has "Европы" in bold, the rest not.
bool boldOnlyOnTheWord(const QTextDocument& text) {
    const int start = text.toPlainText().indexOf(QStringLiteral("Европы"));
    if (start < 0)
        return false;
    QTextCursor cursor(const_cast<QTextDocument*>(&text));
    // A text cursor reports the format of the character before it, so the letter at a position is
    // read from one place further on.
    const auto boldAt = [&](int position) {
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    };
    // The word has six letters, so start + 5 is its last. In the text made above it starts at 19:
    // characters 19 and 24 must be bold, while 0 and 26, the space after the question mark, must
    // not. The text has to run on past the word for the last check to mean anything.
    return boldAt(start) && boldAt(start + 5) && !boldAt(0) && !boldAt(start + 7);
}

} // namespace

class EditorRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void savedBaseReopensEqual_data();
    void savedBaseReopensEqual();
    void savedBaseChecksCleanAndLoadsInTheGame();
};

void EditorRoundTripTest::savedBaseReopensEqual_data() {
    QTest::addColumn<bool>("throughTheEditor");
    QTest::newRow("opened by the model") << false;
    QTest::newRow("opened by the editor's Открыть") << true;
}

void EditorRoundTripTest::savedBaseReopensEqual() {
    // A base made and saved in the editor opens again with every topic, cost, text, format,
    // answer and picture as it was made.
    QFETCH(bool, throughTheEditor);
    EditorFixture editor;
    makeSmallBase(editor, editor.writePicture(QStringLiteral("face.png"), {40, 30}, Qt::red));
    const QString expected = summaryOf(editor.window->base().model());
    const QString file = editor.path(QStringLiteral("made/quiz.txt"));
    editor.saveAs(file);
    QCOMPARE(editor.desktop.count(FakeDesktop::Kind::Failure), 0);
    QVERIFY(!editor.window->isWindowModified());

    if (throughTheEditor) {
        EditorFixture other;
        // The file is queued before Open is triggered, because the fake desktop has to have its
        // answer ready when the command asks for one.
        other.desktop.files.append(file);
        other.driver().trigger(EditorCommand::Open);
        QCOMPARE(other.desktop.count(FakeDesktop::Kind::Warning), 0);
        QCOMPARE(summaryOf(other.window->base().model()), expected);
        QVERIFY(boldOnlyOnTheWord(*other.window->base().model().question(1, 2).text));
        return;
    }
    const BaseModel reopened = BaseModel::open(file);
    QCOMPARE(summaryOf(reopened), expected);
    QVERIFY(boldOnlyOnTheWord(*reopened.question(1, 2).text));
    QVERIFY(reopened.problems().isEmpty());
}

void EditorRoundTripTest::savedBaseChecksCleanAndLoadsInTheGame() {
    // The checker finds nothing to put right, and the game's loader reads every question with
    // its answer, text and picture.
    EditorFixture editor;
    makeSmallBase(editor, editor.writePicture(QStringLiteral("face.png"), {40, 30}, Qt::red));
    const QString file = editor.path(QStringLiteral("quiz.txt"));
    editor.saveAs(file);

    const ToolRun check = runCheckTool({file});
    QCOMPARE(check.status, 0);
    QVERIFY2(check.out.contains(QStringLiteral("База готова к игре.")), qPrintable(check.out));

    // Game is global state, so it starts afresh here, and the file and its folder are set before
    // the loader runs.
    Game = GameState();
    Game.BaseFile = file;
    Game.QuestDir = baseFolderOf(file);
    LoadQuests(file);
    QCOMPARE(Game.TopicCount, 2);
    QCOMPARE(Game.CostCount, 2);
    QCOMPARE(Game.Topics[1], QStringLiteral("География"));
    QCOMPARE(Game.Quests[2][2].Cost, 20);
    // The game's cells are counted from 1 and this table from 0, hence the - 1 below: Quests[2][1]
    // is compared with answers[1][0], which is 3.
    const int answers[2][2] = {{1, 2}, {3, 4}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 2; ++column)
            QCOMPARE(Game.Quests[row][column].RightAns, answers[row - 1][column - 1]);
    QVERIFY(Game.Quests[1][1].PictureFile.isEmpty());
    QVERIFY(!Game.Quests[2][1].PictureFile.isEmpty());
    const QuestionContent plain = readQuestionFile(Game.Quests[1][1].TextFile);
    QVERIFY(!plain.isRich());
    QVERIFY(plain.plainText.startsWith(QStringLiteral("Столица Франции?")));
    const QuestionContent rich = readQuestionFile(Game.Quests[1][2].TextFile);
    QVERIFY(rich.isRich());
    QVERIFY(boldOnlyOnTheWord(*rich.document));
}

QTEST_MAIN(EditorRoundTripTest)
#include "tst_editor_roundtrip.moc"
