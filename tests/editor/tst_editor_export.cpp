/*
 * Runs the editor's export commands in a window whose dialogs a fake desktop answers, then reads
 * back the files they leave. A test appends the path the user would choose to desktop.files before
 * it triggers the command; with nothing appended, the dialog counts as cancelled. The desktop also
 * records what it was asked and told, by kind, and the tests compare those records. Each test
 * builds its own EditorFixture and writes only under the fixture's folder, so the demo base is
 * only read.
 */
#include "fakes/EditorFixture.h"
#include "fakes/SheetReading.h"
#include "spreadsheets/import/SpreadsheetImport.h"
#include "spreadsheets/layout/SheetLayout.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Joined at compile time, so the build must define ZORVANDEL_SOURCE_DIR as a string literal.
const QString DemoBase = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt");

// Five bytes are the length of the "%PDF-" signature compared below. A file that cannot be opened
// gives an empty array, which fails that comparison.
QByteArray fileStart(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

} // namespace

class EditorExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void commandsAreInTheFileMenu();
    void eachCommandWritesWhereTheDialogSays_data();
    void eachCommandWritesWhereTheDialogSays();
    void theBaseIsExportedAsItStandsInTheWindow();
    void aCancelledDialogWritesNothing();
    void aFileOfNoFormatIsRefusedInAMessage();
};

void EditorExportTest::commandsAreInTheFileMenu() {
    // Файл → Экспорт holds the template, the table and the host's sheet, in that order.
    EditorFixture editor;
    // The File menu is found by its place, first in the menu bar, and the submenu by its caption.
    QMenu* file = editor.window->menuBar()->actions().constFirst()->menu();
    QMenu* exports = nullptr;
    for (QAction* action : file->actions())
        if (action->text() == u"Экспорт")
            exports = action->menu();
    QVERIFY(exports != nullptr);
    QStringList texts;
    for (QAction* action : exports->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Шаблон таблицы…", "База в таблицу…", "Лист ведущего (PDF)…"}));
}

// "suggested" is joined to the demo base's folder, "file" to the fixture's. The two names differ
// in each row, so a command that ignored the dialog's answer would leave nothing where the test
// looks.
void EditorExportTest::eachCommandWritesWhereTheDialogSays_data() {
    QTest::addColumn<EditorCommand>("command");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("file");
    QTest::newRow("template") << EditorCommand::ExportTemplate << "Шаблон вопросов.xlsx"
                              << "шаблон.xlsx";
    QTest::newRow("table") << EditorCommand::ExportSheet << "demo.xlsx"
                           << "demo.ods";
    QTest::newRow("host's sheet") << EditorCommand::ExportHostSheet << "demo — лист ведущего.pdf"
                                  << "ведущему.pdf";
}

void EditorExportTest::eachCommandWritesWhereTheDialogSays() {
    // Each command offers a name beside the base and writes its file where the user chose,
    // with nothing to tell when it succeeds.
    QFETCH(EditorCommand, command);
    QFETCH(QString, suggested);
    QFETCH(QString, file);
    EditorFixture editor;
    QVERIFY(editor.window->openBase(DemoBase));
    editor.desktop.files.append(editor.path(file));
    editor.driver().trigger(command);
    // Comparing the whole list also proves that the dialog was opened exactly once.
    QCOMPARE(editor.desktop.textsOf(FakeDesktop::Kind::Export),
             QStringList{QFileInfo(DemoBase).dir().filePath(suggested)});
    QCOMPARE(editor.desktop.count(FakeDesktop::Kind::Failure), 0);
    // A PDF is checked by its signature alone; the return keeps it from the table reader below.
    if (file.endsWith(u".pdf")) {
        QCOMPARE(fileStart(editor.path(file)), QByteArray("%PDF-"));
        return;
    }
    const QList<QStringList> cells = sheetCells(editor.path(file));
    // value(0) gives an empty row for a sheet without rows, so the test fails there instead of
    // reading out of range.
    QCOMPARE(cells.value(0), importHeader());
    // Row 0 is the header: the template has one more row, the demo base's table 25 more. Changing
    // the demo base can change the 26.
    QCOMPARE(cells.size(), command == EditorCommand::ExportTemplate ? 2 : 26);
}

void EditorExportTest::theBaseIsExportedAsItStandsInTheWindow() {
    // A base never saved is exported with its edits, and imports back to the same questions.
    EditorFixture editor;
    editor.addTopic(QStringLiteral("Реки"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Самая длинная река?"));
    editor.chooseAnswer(3);
    const QString sheet = editor.path(QStringLiteral("новая.csv"));
    editor.desktop.files.append(sheet);
    editor.driver().trigger(EditorCommand::ExportSheet);
    // With no base file to stand beside, the suggestion falls back to the home folder and .xlsx,
    // while the answer above asks for .csv.
    QCOMPARE(editor.desktop.textsOf(FakeDesktop::Kind::Export),
             QStringList{QDir::home().filePath(QStringLiteral("Новая база.xlsx"))});
    const SpreadsheetImport back = importSpreadsheetFile(sheet);
    QCOMPARE(back.problems.size(), 0);
    QCOMPARE(sheetSummaryOf(back.base), sheetSummaryOf(editor.window->base().model()));
    // The summaries would also agree if both had lost the answer; this pins the chosen 3.
    QCOMPARE(editor.window->base().model().question(1, 1).rightAnswer, 3);
}

void EditorExportTest::aCancelledDialogWritesNothing() {
    // Cancelling the dialog ends the command: no file, no message.
    EditorFixture editor;
    QVERIFY(editor.window->openBase(DemoBase));
    for (const EditorCommand command : {EditorCommand::ExportTemplate, EditorCommand::ExportSheet,
                                        EditorCommand::ExportHostSheet})
        editor.driver().trigger(command);
    QCOMPARE(editor.desktop.count(FakeDesktop::Kind::Export), 3);
    // Three entries in all, the same three as above, so nothing else was asked or reported.
    QCOMPARE(editor.desktop.asked.size(), 3);
    QCOMPARE(QDir(editor.dir.path()).entryList(QDir::Files), QStringList());
}

void EditorExportTest::aFileOfNoFormatIsRefusedInAMessage() {
    // A name whose ending is no table format is refused in a message box that says which
    // endings a table takes.
    EditorFixture editor;
    QVERIFY(editor.window->openBase(DemoBase));
    const QString path = editor.path(QStringLiteral("demo.txt"));
    editor.desktop.files.append(path);
    editor.driver().trigger(EditorCommand::ExportSheet);
    QCOMPARE(editor.desktop.textsOf(FakeDesktop::Kind::Failure),
             QStringList{
                 QStringLiteral("«%1»: таблица пишется в файл .xlsx, .ods или .csv.").arg(path)});
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(EditorExportTest)
#include "tst_editor_export.moc"
