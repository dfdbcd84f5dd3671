#include "fakes/EditorFixture.h"
#include "fakes/TestFiles.h"

#include "desktop/FittedDialogs.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/widgets/GridModel.h"
#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionPreview.h"
#include "editor/widgets/RichTextToolBar.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The editor on a laptop's screen of 1366 × 768, as offscreen screen and as work area; beside it
// a smaller screen of 1280 × 720, the least the editor is made for.
namespace {

using Kind = FakeDesktop::Kind;

constexpr QRect Laptop(0, 0, 1366, 768);
constexpr QRect SmallScreen(1366, 0, 1280, 720);

// Where a widget lies in its window.
QRect placeInWindow(const QWidget& widget) {
    return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

// The visible widgets of a window that reach past its right or bottom edge. What a scroll area
// holds may reach past it: the area clips and scrolls it.
QStringList pastTheEdge(const QWidget& window) {
    QStringList past;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow())
            continue;
        bool scrolled = false;
        for (const QWidget* up = child->parentWidget(); up && up != &window;
             up = up->parentWidget())
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        const QRect place = placeInWindow(*child);
        if (!scrolled &&
            (place.right() > window.rect().right() || place.bottom() > window.rect().bottom()))
            past.append(
                QStringLiteral("%1 %2 at %3,%4 %5 × %6")
                    .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height()));
    }
    return past;
}

// A base of one topic and one cost, its question selected and written.
void oneQuestion(EditorFixture& editor, const QString& topic) {
    editor.addTopic(topic);
    editor.addCost(30);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Какая река длиннее?"));
}

} // namespace

class EditorLaptopTest : public QObject {
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase() { useTestFolders(); }
    void init() { QSettings().clear(); }
    void firstWindowFitsTheScreen();
    void nothingLaidOutPastTheWindow_data();
    void nothingLaidOutPastTheWindow();
    void everydayFormattingStaysOnTheBar();
    void previewShowsTheWholeQuestion_data();
    void previewShowsTheWholeQuestion();
    void topicHeadersFitTheirNames_data();
    void topicHeadersFitTheirNames();
    void dialogsAreWideEnoughForTheirCaptions_data();
    void dialogsAreWideEnoughForTheirCaptions();
    void messageLinesStayWhole();
};

void EditorLaptopTest::initMain() {
    // The offscreen platform's screen: what the window manager fits a window into.
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("laptop.json"));
    writeTestFile(config, QByteArrayLiteral("{\"screens\": [{\"name\": \"laptop\", \"x\": 0, "
                                            "\"y\": 0, \"width\": 1366, \"height\": 768, "
                                            "\"logicalDpi\": 96, \"logicalBaseDpi\": 96}, "
                                            "{\"name\": \"small\", \"x\": 1366, \"y\": 0, "
                                            "\"width\": 1280, \"height\": 720, "
                                            "\"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}"));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

void EditorLaptopTest::firstWindowFitsTheScreen() {
    // The first window fits the screen's free area, with the question's answer and picture boxes
    // on it.
    EditorFixture editor({}, Laptop);
    oneQuestion(editor, QStringLiteral("Реки"));
    EditorWindow& window = *editor.window;
    QTRY_VERIFY2(Laptop.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
    QuestionPane& pane = editor.driver().pane();
    const QList<const QWidget*> boxes{pane.answerBox(), pane.pictureView()->parentWidget(),
                                      pane.tabs()};
    for (const QWidget* box : boxes) {
        QVERIFY(box->isVisible());
        QVERIFY2(window.rect().contains(placeInWindow(*box)), box->metaObject()->className());
    }
}

void EditorLaptopTest::nothingLaidOutPastTheWindow_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QString>("styleSheet");
    QTest::newRow("1366 × 768") << Laptop << QString();
    QTest::newRow("1366 × 768, 12 pt") << Laptop << QStringLiteral("* { font-size: 12pt; }");
    QTest::newRow("1280 × 720") << SmallScreen << QString();
    QTest::newRow("1280 × 720, 12 pt") << SmallScreen << QStringLiteral("* { font-size: 12pt; }");
}

void EditorLaptopTest::nothingLaidOutPastTheWindow() {
    // Whatever the interface font, the window fits the screen and lays nothing out past its own
    // right or bottom edge: the format bar folds, the panes shrink and scroll.
    QFETCH(QRect, screen);
    QFETCH(QString, styleSheet);
    qApp->setStyleSheet(styleSheet);
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    EditorFixture editor({}, screen);
    oneQuestion(editor, QStringLiteral("Реки"));
    EditorWindow& window = *editor.window;
    QTRY_VERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
    const QStringList past = pastTheEdge(window);
    QVERIFY2(past.isEmpty(), qPrintable(past.join(u'\n')));
}

void EditorLaptopTest::everydayFormattingStaysOnTheBar() {
    // At the first window's size every command of the formatting bar is on the bar itself, none
    // behind its extension button.
    EditorFixture editor({}, Laptop);
    oneQuestion(editor, QStringLiteral("Реки"));
    RichTextToolBar& bar = *editor.driver().pane().formatBar();
    QTRY_VERIFY(Laptop.contains(editor.window->frameGeometry()));
    for (QAction* action : bar.actions()) {
        if (action->isSeparator())
            continue;
        const QWidget* shown = bar.widgetForAction(action);
        QVERIFY2(shown && shown->isVisible(), qPrintable(action->toolTip()));
    }
    const auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(!extension || !extension->isVisible());
}

void EditorLaptopTest::previewShowsTheWholeQuestion_data() {
    QTest::addColumn<int>("pictureHeight"); // 0: no picture
    QTest::newRow("text alone") << 0;
    QTest::newRow("picture 400 high") << 400;
}

void EditorLaptopTest::previewShowsTheWholeQuestion() {
    // "Как в игре" shrinks the game's question panel until the whole of it, caption, text area and
    // picture, is in view; 1:1 shows it at the game's own size. The caption names the question's
    // topic and cost.
    QFETCH(int, pictureHeight);
    EditorFixture editor({}, Laptop);
    oneQuestion(editor, QStringLiteral("Реки России"));
    if (pictureHeight > 0)
        editor.choosePicture(
            editor.writePicture(QStringLiteral("p.png"), {500, pictureHeight}, Qt::blue));
    QuestionPane& pane = editor.driver().pane();
    QuestionPreview& preview = *pane.preview();
    pane.tabs()->setCurrentWidget(&preview);
    QTRY_VERIFY(Laptop.contains(editor.window->frameGeometry()));

    QCOMPARE(preview.panel()->title(), QStringLiteral("Тема «Реки России», стоимость 30"));
    // The game's panel on this screen.
    QCOMPARE(preview.panel()->size(), QSize(736, 708));
    QGraphicsView& view = *preview.view();
    const QRect shown =
        view.mapFromScene(preview.panel()->graphicsProxyWidget()->sceneBoundingRect())
            .boundingRect();
    QVERIFY2(view.viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("panel at %1 × %2 in %3 × %4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(view.viewport()->width())
                            .arg(view.viewport()->height())));
    QVERIFY(preview.scale() < 1);
    QCOMPARE(preview.pictureArea()->isVisible(), pictureHeight > 0);

    QTest::mouseClick(preview.actualSize(), Qt::LeftButton, {},
                      preview.actualSize()->rect().bottomLeft() + QPoint(8, -4));
    QVERIFY(preview.actualSize()->isChecked());
    QCOMPARE(preview.scale(), 1.0);
}

void EditorLaptopTest::topicHeadersFitTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("two words") << QStringLiteral("Реки России") << true;
    QTest::newRow("several words") << QStringLiteral("Русская литература XIX века") << true;
    QTest::newRow("a paragraph")
        << QStringLiteral("Что написано в учебнике истории за седьмой класс о том, как строили "
                          "Санкт-Петербург и кто в нём жил")
        << false;
}

void EditorLaptopTest::topicHeadersFitTheirNames() {
    // A renamed topic's header is as wide as its name, up to a width that leaves the grid room;
    // a longer name is cut short there, and its tooltip gives it whole.
    QFETCH(QString, name);
    QFETCH(bool, whole);
    EditorFixture editor({}, Laptop);
    oneQuestion(editor, QStringLiteral("Т"));
    QTableView& grid = editor.driver().grid();
    QHeaderView& header = *grid.verticalHeader();
    QTRY_VERIFY(header.isVisible());
    editor.desktop.texts.append(name);
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {},
                       QPoint(header.width() / 2, header.sectionViewportPosition(0) + 4));
    QCOMPARE(editor.window->base().model().topic(1), name);
    // The view lays its headers out once the events of the change are handled.
    QCoreApplication::processEvents();
    // The current topic's name is drawn in bold.
    QFont bold = header.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(name);
    QCOMPARE(header.width() >= needed, whole);
    QVERIFY2(header.width() <= grid.width() / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(header.width()).arg(grid.width())));
    QVERIFY(editor.driver()
                .gridModel()
                .headerData(0, Qt::Vertical, Qt::ToolTipRole)
                .toString()
                .contains(name));
}

void EditorLaptopTest::dialogsAreWideEnoughForTheirCaptions_data() {
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("question");
    QTest::newRow("new topic") << false << QStringLiteral("Название новой темы:");
    QTest::newRow("cost") << true << QStringLiteral("Стоимость:");
}

void EditorLaptopTest::dialogsAreWideEnoughForTheirCaptions() {
    // The real desktop's questions for a topic's name and a cost are wide enough for the
    // editor's name in their title bar, beside the bar's buttons.
    QFETCH(bool, number);
    QFETCH(QString, question);
    const std::unique_ptr<QInputDialog> dialog =
        number ? numberDialog(editorTitle(), question, 10, 1, 1000, nullptr)
               : textDialog(editorTitle(), question, QStringLiteral("Тема 1"), nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QFont captionFont = dialog->font();
    captionFont.setBold(true);
    const int caption = QFontMetrics(captionFont).horizontalAdvance(dialog->windowTitle());
    QCOMPARE(dialog->windowTitle(), editorTitle());
    QVERIFY2(
        dialog->width() >= caption + 120,
        qPrintable(QStringLiteral("%1 for a caption of %2").arg(dialog->width()).arg(caption)));
    QVERIFY(dialog->width() <= Laptop.width());
}

void EditorLaptopTest::messageLinesStayWhole() {
    // The failure of an import lists one problem a line; the real desktop's box shows each of
    // those lines whole, the closing "4." on its own line never.
    EditorFixture editor({}, Laptop);
    const QString table = writeTestFile(
        editor.path(QStringLiteral("quiz.csv")),
        QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ\n"
                       "География;10;Самая длинная река?;Нил;Амазонка;Волга;Янцзы;5\n")
            .toUtf8());
    editor.desktop.files.append(table);
    editor.driver().trigger(EditorCommand::ImportTable);
    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    const QString text = editor.desktop.textsOf(Kind::Failure).first();
    QVERIFY2(text.contains(QStringLiteral("не от 1 до 4")), qPrintable(text));

    const std::unique_ptr<QMessageBox> box = messageBox(QMessageBox::Critical, editorTitle(), text,
                                                        QMessageBox::Ok, QMessageBox::Ok, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    for (const QString& line : text.split(u'\n'))
        QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(line),
                 qPrintable(line));
    QVERIFY(box->width() <= Laptop.width());
}

QTEST_MAIN(EditorLaptopTest)
#include "tst_editor_laptop.moc"
