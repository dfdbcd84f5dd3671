#include "fakes/EditorFixture.h"
#include "fakes/TestFiles.h"

#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionPreview.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/widgets/RichTextToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace {

using Kind = FakeDesktop::Kind;

// A new base of one question, selected, reading "Вопрос о реках".
void oneQuestion(EditorFixture& editor) {
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Вопрос о реках"));
}

void selectAll(QTextEdit& edit) {
    QTextCursor cursor = edit.textCursor();
    cursor.select(QTextCursor::Document);
    edit.setTextCursor(cursor);
}

const BaseQuestion& theQuestion(const EditorFixture& editor) {
    return editor.window->base().model().question(1, 1);
}

} // namespace

class EditorPaneTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void previewPlacesTextAndPictureAsTheGame_data();
    void previewPlacesTextAndPictureAsTheGame();
    void plainTextStaysPlainUntilFormatted_data();
    void plainTextStaysPlainUntilFormatted();
    void pictureIsChosenShownAndRemoved();
    void unreadablePictureIsReported();
    void fontSizeStaysWithItsQuestion();
    void sizeBoxShowsTheSizeOfAnOpenedText();
    void pictureCommandsSayWhereThePictureGoes();
};

void EditorPaneTest::previewPlacesTextAndPictureAsTheGame_data() {
    QTest::addColumn<int>("pictureHeight"); // 0: no picture
    QTest::addColumn<QRect>("textArea");
    QTest::addColumn<int>("pictureTop");
    // The game's window fills a work area of 1280 × 1040: a panel of 650 × 980.
    QTest::newRow("no picture") << 0 << QRect(16, 32, 620, 930) << -1;
    QTest::newRow("picture 200 high") << 200 << QRect(16, 32, 620, 715) << 760;
}

void EditorPaneTest::previewPlacesTextAndPictureAsTheGame() {
    // The preview sizes the text area as the game does on this screen, shows plain text in the
    // area's 8-point Arial, and puts the picture at its own size where the game puts it.
    QFETCH(int, pictureHeight);
    QFETCH(QRect, textArea);
    QFETCH(int, pictureTop);
    EditorFixture editor;
    oneQuestion(editor);
    if (pictureHeight > 0)
        editor.choosePicture(
            editor.writePicture(QStringLiteral("p.png"), {300, pictureHeight}, Qt::green));
    QuestionPane& pane = editor.driver().pane();
    pane.tabs()->setCurrentWidget(pane.preview());
    const QuestionPreview& preview = *pane.preview();

    QCOMPARE(preview.panel()->size(), QSize(650, 980));
    QCOMPARE(preview.textArea()->geometry(), textArea);
    QCOMPARE(preview.textArea()->toPlainText(), QStringLiteral("Вопрос о реках"));
    const QFont font = preview.textArea()->document()->defaultFont();
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), 8);
    QCOMPARE(preview.pictureArea()->isVisible(), pictureHeight > 0);
    if (pictureHeight > 0)
        QCOMPARE(preview.pictureArea()->geometry(), QRect(16, pictureTop, 300, pictureHeight));
}

void EditorPaneTest::plainTextStaysPlainUntilFormatted_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("undone");
    QTest::addColumn<bool>("rich");
    const char* names[] = {"nothing", "bold", "italic", "centred", "bulleted", "numbered"};
    for (int format = 0; format < 6; ++format) {
        QTest::addRow("%s", names[format]) << format << false << (format != 0);
        if (format != 0)
            QTest::addRow("%s, undone", names[format]) << format << true << false;
    }
}

void EditorPaneTest::plainTextStaysPlainUntilFormatted() {
    // Typing leaves a plain question plain; any formatting makes it rich, and undoing the
    // formatting makes it plain again.
    QFETCH(int, format);
    QFETCH(bool, undone);
    QFETCH(bool, rich);
    EditorFixture editor;
    oneQuestion(editor);
    QVERIFY(!theQuestion(editor).rich);
    RichTextToolBar& bar = *editor.driver().pane().formatBar();
    selectAll(*editor.driver().pane().textEdit());
    QAction* const formats[] = {nullptr,         bar.bold,       bar.italic,
                                bar.alignCenter, bar.bulletList, bar.numberedList};
    if (formats[format])
        formats[format]->trigger();
    if (undone)
        editor.driver().trigger(EditorCommand::Undo);
    QCOMPARE(theQuestion(editor).rich, rich);
    QCOMPARE(theQuestion(editor).text->toPlainText(), QStringLiteral("Вопрос о реках"));
}

void EditorPaneTest::pictureIsChosenShownAndRemoved() {
    // A chosen picture of any format is shown and kept opaque, as the game's bitmap will be;
    // removing it leaves the question without one.
    EditorFixture editor;
    oneQuestion(editor);
    QuestionPane& pane = editor.driver().pane();
    QVERIFY(!pane.removePicture->isEnabled());
    editor.choosePicture(
        editor.writePicture(QStringLiteral("half.png"), {20, 10}, QColor(255, 0, 0, 0)));
    QCOMPARE(theQuestion(editor).picture.size(), QSize(20, 10));
    QVERIFY(!theQuestion(editor).picture.hasAlphaChannel());
    QCOMPARE(QColor(theQuestion(editor).picture.pixel(5, 5)), QColor(Qt::white));
    QVERIFY(!pane.pictureView()->pixmap().isNull());
    QVERIFY(pane.removePicture->isEnabled());
    pane.removePicture->trigger();
    QVERIFY(theQuestion(editor).picture.isNull());
    QVERIFY(pane.pictureView()->pixmap().isNull());
}

void EditorPaneTest::unreadablePictureIsReported() {
    // A file that is no picture is named in a failure, and the question keeps what it had.
    EditorFixture editor;
    oneQuestion(editor);
    const QString file = writeTestFile(editor.path(QStringLiteral("notes.png")), "not a picture");
    editor.choosePicture(file);
    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    QVERIFY(editor.desktop.textsOf(Kind::Failure).first().contains(QStringLiteral("notes.png")));
    QVERIFY(theQuestion(editor).picture.isNull());
}

void EditorPaneTest::fontSizeStaysWithItsQuestion() {
    // A size chosen in one question stays in it: the next question starts from the base's
    // default size and stays plain, and the size box shows the size where the cursor stands.
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.addCost(20);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Крупный текст"));
    QuestionTextEdit& edit = *editor.driver().pane().textEdit();
    selectAll(edit);
    QComboBox& sizeBox = *editor.driver().pane().formatBar()->sizeBox;
    sizeBox.lineEdit()->selectAll();
    QTest::keyClicks(sizeBox.lineEdit(), QStringLiteral("14"));
    QTest::keyClick(sizeBox.lineEdit(), Qt::Key_Return);
    QCOMPARE(theQuestion(editor).text->begin().begin().fragment().charFormat().fontPointSize(),
             14.0);

    editor.selectCell({1, 2});
    QCOMPARE(sizeBox.currentText(), QStringLiteral("8"));
    editor.typeText(QStringLiteral("Обычный текст"));
    const BaseQuestion& next = editor.window->base().model().question(1, 2);
    QCOMPARE(next.text->toPlainText(), QStringLiteral("Обычный текст"));
    QVERIFY(!next.rich);
    QCOMPARE(sizeBox.currentText(), QStringLiteral("8"));

    editor.selectCell({1, 1});
    QTextCursor inside(edit.document());
    inside.setPosition(4);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(inside).center());
    QCOMPARE(edit.textCursor().position(), 4);
    QCOMPARE(sizeBox.currentText(), QStringLiteral("14"));
}

void EditorPaneTest::sizeBoxShowsTheSizeOfAnOpenedText() {
    // An opened question shows, in the size box, the size of the text at its start, not the size
    // of the question shown before it.
    EditorFixture editor;
    QVERIFY(editor.window->openBase(QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt")));
    editor.selectCell({1, 2});
    editor.selectCell({1, 1});
    const QTextDocument& text = editor.shownText();
    // The demo's questions open with a heading in 26-point type.
    QCOMPARE(text.begin().begin().fragment().charFormat().fontPointSize(), 26.0);
    QCOMPARE(editor.driver().pane().formatBar()->sizeBox->currentText(), QStringLiteral("26"));
}

void EditorPaneTest::pictureCommandsSayWhereThePictureGoes() {
    // The bar's picture goes into the text and the box's is shown under it; each says so on
    // screen, the bar's in words beside any icon.
    EditorFixture editor;
    oneQuestion(editor);
    QuestionPane& pane = editor.driver().pane();
    QAction& inText = *pane.formatBar()->picture;
    QCOMPARE(inText.text(), QStringLiteral("Картинка в текст…"));
    const auto* button = qobject_cast<QToolButton*>(pane.formatBar()->widgetForAction(&inText));
    QVERIFY(button);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    const auto* underText = qobject_cast<QGroupBox*>(pane.pictureView()->parentWidget());
    QVERIFY(underText);
    QCOMPARE(underText->title(), QStringLiteral("Картинка под текстом"));
    QVERIFY(underText->toolTip().contains(QStringLiteral("Картинка в текст")));
}

QTEST_MAIN(EditorPaneTest)
#include "tst_editor_pane.moc"
