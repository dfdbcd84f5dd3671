#include "fakes/CheckTool.h"
#include "fakes/EditorFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The question files of a saved base with their bytes, by name.
QMap<QString, QByteArray> questionFiles(const QString& folder) {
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
};

void EditorImportTest::importGivesWhatTheToolWrites() {
    // The editor's import writes the same question files as zorvandel-import, fonts and sizes
    // included, and tells the same warnings.
    EditorFixture editor;
    const QString tooLong = QStringLiteral("слово ").repeated(2000).trimmed();
    QFile csv(editor.path(QStringLiteral("quiz.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный ответ\n"
                             "Реки;1;Самая длинная река Европы?;Дунай;Волга;Днепр;Рейн;2\n"
                             "Реки;2;%1;а;б;в;г;1\n")
                  .arg(tooLong)
                  .toUtf8());
    csv.close();
    const ToolRun tool = runImportTool({csv.fileName(), editor.path(QStringLiteral("tool"))});
    QCOMPARE(tool.status, 0);

    editor.desktop.files.append(csv.fileName());
    editor.window->importTable->trigger();
    const QStringList warnings = editor.desktop.textsOf(FakeEditorDesktop::Kind::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.constFirst().contains(tool.err.trimmed()), qPrintable(warnings.join(u'\n')));
    QVERIFY(QDir(editor.dir.path()).mkdir(QStringLiteral("editor")));
    editor.saveAs(editor.path(QStringLiteral("editor/base.txt")));

    const QMap<QString, QByteArray> written = questionFiles(editor.path(QStringLiteral("tool")));
    QCOMPARE(written.size(), 2);
    QCOMPARE(questionFiles(editor.path(QStringLiteral("editor"))), written);
}

QTEST_MAIN(EditorImportTest)
#include "tst_editor_import.moc"
