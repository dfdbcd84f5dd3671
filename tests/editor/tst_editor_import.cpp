/*
 * Checks the import of question tables into the editor. One test gives the same CSV file to the
 * command line tool and to the editor and compares the question files byte for byte; the other
 * feeds in workbooks and a foreign archive and looks at the resulting base or the failure message.
 * The file to import is queued in editor.desktop.files before ImportTable is triggered.
 */
#include "fakes/CheckTool.h"
#include "fakes/EditorFixture.h"
#include "fakes/SheetFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The question files of a saved base with their bytes, by name.
QMap<QString, QByteArray> questionFiles(const QString& folder) {
    // A missing folder gives an empty map and an unreadable file gives empty bytes. Neither is
    // reported here, so callers must check that they got what they expect.
    QMap<QString, QByteArray> files;
    const QDir questions(folder + QStringLiteral("/base-questions"));
    for (const QString& name : questions.entryList(QDir::Files)) {
        QFile file(questions.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

} // namespace

class EditorImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void importGivesWhatTheToolWrites();
    void workbooksImportAndOtherFilesAreRefused_data();
    void workbooksImportAndOtherFilesAreRefused();
};

void EditorImportTest::importGivesWhatTheToolWrites() {
    // The editor's import writes the same question files as zorvandel-import, fonts and sizes
    // included, and tells the same warnings.
    EditorFixture editor;
    // 2000 times six characters less the last space makes 11999, long enough to bring up the
    // warning that both importers must word alike.
    const QString tooLong = QStringLiteral("слово ").repeated(2000).trimmed();
    QFile csv(editor.path(QStringLiteral("quiz.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ\n"
                             "Реки;1;Самая длинная река Европы?;Дунай;Волга;Днепр;Рейн;2\n"
                             "Реки;2;%1;а;б;в;г;1\n")
                  .arg(tooLong)
                  .toUtf8());
    // Closing writes out buffered bytes, so the tool and the editor both read the complete table.
    csv.close();
    const ToolRun tool = runImportTool({csv.fileName(), editor.path(QStringLiteral("tool"))});
    QCOMPARE(tool.status, 0);

    editor.desktop.files.append(csv.fileName());
    editor.driver().trigger(EditorCommand::ImportTable);
    const QStringList warnings = editor.desktop.textsOf(FakeDesktop::Kind::Warning);
    QCOMPARE(warnings.size(), 1);
    // The tool's message is trimmed because its closing line break need not appear in the box,
    // which may also hold more text around it.
    QVERIFY2(warnings.constFirst().contains(tool.err.trimmed()), qPrintable(warnings.join(u'\n')));
    // Each importer gets a folder of its own, since both name their subfolder base-questions.
    QVERIFY(QDir(editor.dir.path()).mkdir(QStringLiteral("editor")));
    editor.saveAs(editor.path(QStringLiteral("editor/base.txt")));

    const QMap<QString, QByteArray> written = questionFiles(editor.path(QStringLiteral("tool")));
    // The count comes first because two empty maps would also compare equal.
    QCOMPARE(written.size(), 2);
    QCOMPARE(questionFiles(editor.path(QStringLiteral("editor"))), written);
}

void EditorImportTest::workbooksImportAndOtherFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Empty when the import must succeed, otherwise words that the failure message must contain.
    QTest::addColumn<QString>("failure");
    const QStringList header{"Тема",    "Стоимость", "Вопрос",  "Ответ 1",
                             "Ответ 2", "Ответ 3",   "Ответ 4", "Верный ответ"};
    const QStringList question{"Реки",  "10",    "Самая длинная?", "Волга",
                               "Дунай", "Днепр", "Урал",           "1"};
    QTest::newRow("xlsx") << xlsxWorkbook({"<sheetData>" + xlsxTextRow(1, header) +
                                           xlsxTextRow(2, question) + "</sheetData>"})
                          << QString();
    QTest::newRow("ods") << odsSpreadsheet("<table:table>" + odsTextRow(header) +
                                           odsTextRow(question) + "</table:table>")
                         << QString();
    // XLSX and ODS files are zip archives too, so the refusal has to rest on what the archive
    // holds, not on its being a zip.
    QTest::newRow("a Word document")
        << zipArchive({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<document/>"}})
        << QStringLiteral("это не таблица CSV, XLSX или ODS");
}

void EditorImportTest::workbooksImportAndOtherFilesAreRefused() {
    // Файл → Импорт из таблицы reads XLSX and ODS, whatever the name ends in, and refuses a file
    // that is no spreadsheet in a stop box that says so.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    EditorFixture editor;
    QFile file(editor.path(QStringLiteral("quiz.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    editor.desktop.files.append(file.fileName());
    editor.driver().trigger(EditorCommand::ImportTable);
    const QStringList failures = editor.desktop.textsOf(FakeDesktop::Kind::Failure);
    if (failure.isEmpty()) {
        // Comparing the lists, not their sizes, prints the text of an unexpected failure.
        QCOMPARE(failures, QStringList());
        QCOMPARE(editor.window->base().model().topicCount(), 1);
        QCOMPARE(editor.window->base().model().topic(1), QStringLiteral("Реки"));
    } else {
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.constFirst().contains(failure), qPrintable(failures.constFirst()));
        // The fixture starts with no topics, so 0 means that the refused file left nothing behind.
        QCOMPARE(editor.window->base().model().topicCount(), 0);
    }
}

QTEST_MAIN(EditorImportTest)
#include "tst_editor_import.moc"
