#include "fakes/DiskFaults.h"
#include "fakes/EditorFixture.h"

#include "editor/files/Recovery.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using Kind = FakeDesktop::Kind;

// Recovery copies are written almost at once, so tests need not wait for them.
EditorOptions quickCopies() {
    EditorOptions options;
    options.recoveryInterval = 10ms;
    return options;
}

// The recovery notes of every editor session, running or left over.
QStringList recoveryNotes() {
    QStringList notes;
    QDirIterator it(recoveryRoot(), {QStringLiteral("note.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        notes << it.next();
    return notes;
}

// A saved base of one question reading "Вопрос", with the editor left on it.
QString makeSavedBase(EditorFixture& editor) {
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Вопрос"));
    const QString file = editor.path(QStringLiteral("base.txt"));
    editor.saveAs(file);
    return file;
}

// The editor ends as a crash would end it: no close, no question, nothing cleaned up.
void crash(EditorFixture& editor) {
    editor.window.reset();
}

} // namespace

class EditorRecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { useTestFolders(); }
    void crashedWorkIsOfferedBack_data();
    void crashedWorkIsOfferedBack();
    void newBaseWorkComesBackUnnamed();
    void copyGoesWhenNothingIsUnsaved_data();
    void copyGoesWhenNothingIsUnsaved();
    void runningEditorsWorkIsNotOffered();
    void copyIsNeverBesideTheBase();
    void failedCopyIsToldOnceAndKeepsTheLastOne();
};

void EditorRecoveryTest::crashedWorkIsOfferedBack_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
}

void EditorRecoveryTest::crashedWorkIsOfferedBack() {
    // Unsaved work of an editor that ended without closing is offered at the next start:
    // restored, it is unsaved work on the same base again, saved over it without asking;
    // declined, it is gone for good. The base's own files are never touched meanwhile.
    QFETCH(bool, restore);
    auto first = std::make_unique<EditorFixture>(quickCopies());
    const QString file = makeSavedBase(*first);
    first->typeText(QStringLiteral(" и правка"));
    first->chooseAnswer(3);
    QTRY_COMPARE(recoveryNotes().size(), 1);
    const QString unsaved = summaryOf(first->window->base().model());
    crash(*first);
    QCOMPARE(BaseModel::open(file).question(1, 1).text->toPlainText(), QStringLiteral("Вопрос"));

    EditorFixture second(quickCopies());
    second.desktop.yesNo = {restore};
    second.window->start(QString());
    QCOMPARE(second.desktop.count(Kind::YesNo), 1);
    QVERIFY2(second.desktop.textsOf(Kind::YesNo).first().contains(QStringLiteral("base.txt")),
             qPrintable(second.desktop.textsOf(Kind::YesNo).first()));
    if (!restore) {
        QVERIFY(second.window->base().model().topicCount() == 0);
        QVERIFY(recoveryNotes().isEmpty());
        return;
    }
    QCOMPARE(summaryOf(second.window->base().model()), unsaved);
    QVERIFY(second.window->isWindowModified());
    QCOMPARE(second.window->savePath(), file);
    // The restored work is this editor's own now, and the old copy is gone.
    QCOMPARE(recoveryNotes().size(), 1);
    QVERIFY(recoveryNotes().first().startsWith(second.driver().files().recovery().folder()));

    second.driver().trigger(EditorCommand::Save);
    QCOMPARE(second.desktop.count(Kind::YesNo), 1);
    QCOMPARE(second.desktop.count(Kind::Failure), 0);
    QCOMPARE(summaryOf(BaseModel::open(file)), unsaved);
    QVERIFY(recoveryNotes().isEmpty());
}

void EditorRecoveryTest::newBaseWorkComesBackUnnamed() {
    // Work on a base never saved comes back as a new base, saved where the user then chooses.
    auto first = std::make_unique<EditorFixture>(quickCopies());
    first->addTopic(QStringLiteral("Несохранённая"));
    QTRY_COMPARE(recoveryNotes().size(), 1);
    crash(*first);

    EditorFixture second;
    second.desktop.yesNo = {true};
    second.window->start(QString());
    QCOMPARE(second.window->base().model().topic(1), QStringLiteral("Несохранённая"));
    QVERIFY(second.window->savePath().isEmpty());
    QVERIFY(second.window->isWindowModified());
    QVERIFY(second.window->windowTitle().startsWith(QStringLiteral("Новая база")));
}

void EditorRecoveryTest::copyGoesWhenNothingIsUnsaved_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("saved") << 0;
    QTest::newRow("undone back to the saved base") << 1;
    QTest::newRow("closed, changes discarded") << 2;
}

void EditorRecoveryTest::copyGoesWhenNothingIsUnsaved() {
    // Once nothing is unsaved, by a save, by undoing back to the saved base or by a clean close,
    // no copy is left and the next start offers nothing.
    QFETCH(int, how);
    auto editor = std::make_unique<EditorFixture>(quickCopies());
    makeSavedBase(*editor);
    editor->typeText(QStringLiteral("!"));
    QTRY_COMPARE(recoveryNotes().size(), 1);
    switch (how) {
    case 0:
        editor->driver().trigger(EditorCommand::Save);
        break;
    case 1:
        editor->driver().trigger(EditorCommand::Undo);
        break;
    default:
        editor->desktop.unsavedChoices = {Desktop::UnsavedChoice::Discard};
        editor->window->close();
        QVERIFY(QDir(recoveryRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        break;
    }
    QVERIFY(recoveryNotes().isEmpty());
    QVERIFY(!editor->driver().files().recoveryCopyDue());
    crash(*editor);

    EditorFixture next;
    next.window->start(QString());
    QCOMPARE(next.desktop.count(Kind::YesNo), 0);
}

void EditorRecoveryTest::runningEditorsWorkIsNotOffered() {
    // Work that another running editor holds is its own: a second editor does not offer it.
    EditorFixture first(quickCopies());
    first.addTopic(QStringLiteral("Своя"));
    QTRY_COMPARE(recoveryNotes().size(), 1);
    EditorFixture second;
    second.window->start(QString());
    QCOMPARE(second.desktop.count(Kind::YesNo), 0);
    QCOMPARE(recoveryNotes().size(), 1);
}

void EditorRecoveryTest::copyIsNeverBesideTheBase() {
    // The copy lives in the editor's data folder; the base's folder holds only what a save wrote.
    EditorFixture editor(quickCopies());
    const QString file = makeSavedBase(editor);
    const QStringList before =
        QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    editor.typeText(QStringLiteral(" правка"));
    QTRY_COMPARE(recoveryNotes().size(), 1);
    QVERIFY(recoveryNotes().first().startsWith(recoveryRoot()));
    QCOMPARE(
        QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        before);
}

void EditorRecoveryTest::failedCopyIsToldOnceAndKeepsTheLastOne() {
    // A recovery copy that cannot be written is told in the status bar, not in a box at every
    // try, and the copy before it stays whole until a new one is written.
    EditorFixture editor(quickCopies());
    makeSavedBase(editor);
    editor.typeText(QStringLiteral(" первая правка"));
    QTRY_COMPARE(recoveryNotes().size(), 1);
    const QString session = QFileInfo(recoveryNotes().first()).absolutePath();
    const QMap<QString, QByteArray> lastCopy = snapshot(session);
    {
        const WithoutWriteAccess blocked(session);
        editor.typeText(QStringLiteral(" вторая"));
        QTRY_VERIFY(editor.window->statusBar()->currentMessage().contains(
            QStringLiteral("Копию несохранённой работы записать не удалось")));
    }
    QVERIFY2(
        editor.window->statusBar()->currentMessage().contains(QStringLiteral("нет прав на запись")),
        qPrintable(editor.window->statusBar()->currentMessage()));
    QCOMPARE(editor.desktop.count(Kind::Failure), 0);
    QCOMPARE(snapshot(session), lastCopy);

    // The editor tries again while the work is unsaved, and a written copy clears the message.
    QTRY_VERIFY(editor.window->statusBar()->currentMessage().isEmpty());
    QTRY_VERIFY(snapshot(session) != lastCopy);
    QFile note(session + QStringLiteral("/note.json"));
    QVERIFY(note.open(QIODevice::ReadOnly));
    const QString copy = QJsonDocument::fromJson(note.readAll())[QStringLiteral("copy")].toString();
    QVERIFY(BaseModel::open(session + u'/' + copy + QStringLiteral("/base.txt"))
                .question(1, 1)
                .text->toPlainText()
                .endsWith(QStringLiteral("вторая")));
}

QTEST_MAIN(EditorRecoveryTest)
#include "tst_editor_recovery.moc"
