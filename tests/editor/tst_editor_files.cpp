/*
 * Takes the editor through opening, saving, replacing and closing bases, and checks the result on
 * disk, in the model and in the window's state. Dialog answers are queued on the fixture's fake
 * desktop before the command that needs them: paths in files, choices in unsavedChoices, agreement
 * in yesNo. The desktop records each question and message by kind, so a test can tell a question
 * from a failure and count both. Where the disk must stay untouched, a snapshot taken just before
 * the command is compared with one taken after it.
 */
#include "fakes/DiskFaults.h"
#include "fakes/EditorFixture.h"
#include "fakes/FileOpens.h"
#include "fakes/TestFiles.h"

#include "editor/files/SaveBaseDialog.h"
#include "editor/widgets/QuestionPane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextDocument>

namespace {

using Kind = FakeDesktop::Kind;
using Choice = Desktop::UnsavedChoice;

// A base of one topic and one cost, saved by the editor at file, with "Вопрос" typed in.
void makeSavedBase(EditorFixture& editor, const QString& file) {
    // The topic and the cost come first, since together they make the cell {1, 1} that is selected
    // next. The cell stays selected after the save, so a later typeText() adds to "Вопрос".
    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Вопрос"));
    editor.saveAs(file);
}

// The commands that would lose unsaved changes.
const std::function<void(EditorFixture&)> losingCommands[] = {
    [](EditorFixture& e) { e.window->close(); },
    [](EditorFixture& e) { e.driver().trigger(EditorCommand::NewBase); },
    [](EditorFixture& e) {
        // The test must have written other.txt by now, or opening it would fail for a reason of
        // its own.
        e.desktop.files.append(e.path(QStringLiteral("other.txt")));
        e.driver().trigger(EditorCommand::Open);
    },
};

} // namespace

class EditorFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void titleNamesTheBaseAndMarksChanges();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void saveOnAFullDiskSaysNothingChanged();
    void saveDialogSaysWhereTheQuestionsGo();
    void replacingAnotherBaseIsAsked_data();
    void replacingAnotherBaseIsAsked();
    void unreadableBaseIsReportedAndLeftAlone_data();
    void unreadableBaseIsReportedAndLeftAlone();
    void baseWithProblemsOpensWithAWarning();
    void openingReadsTheBaseFileOnce_data();
    void openingReadsTheBaseFileOnce();
    void startOpensTheGivenBase();
    void recentBasesReopen();
};

void EditorFilesTest::unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // In the order of losingCommands, which the same number indexes: 2 is "open" here and the Open
    // command there.
    const char* names[] = {"close", "new base", "open"};
    // Three commands by three choices make nine rows. Only Cancel stops the command, and only Save
    // changes the file.
    for (int command = 0; command < 3; ++command) {
        QTest::addRow("%s, save", names[command]) << command << Choice::Save << true << true;
        QTest::addRow("%s, discard", names[command]) << command << Choice::Discard << true << false;
        QTest::addRow("%s, cancel", names[command]) << command << Choice::Cancel << false << false;
    }
}

void EditorFilesTest::unsavedChangesAreAskedAbout() {
    // Closing, creating or opening with unsaved changes asks first: saving writes them, discarding
    // drops them, cancelling keeps the editor as it was.
    QFETCH(int, command);
    QFETCH(Choice, choice);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    EditorFixture editor;
    const QString file = editor.path(QStringLiteral("base.txt"));
    makeSavedBase(editor, file);
    {
        // The other base also has one topic, so only the topic's name tells it from the first one
        // after opening.
        EditorFixture other;
        other.addTopic(QStringLiteral("Другая"));
        other.addCost(5);
        other.saveAs(editor.path(QStringLiteral("other.txt")));
    }
    editor.typeText(QStringLiteral(" правка"));
    editor.desktop.unsavedChoices = {choice};

    losingCommands[command](editor);
    QCOMPARE(editor.desktop.count(Kind::Unsaved), 1);
    QVERIFY(editor.desktop.textsOf(Kind::Unsaved).first().contains(QStringLiteral("base.txt")));
    // Read back from disk, not from the window: " правка" is there after Save, while Discard and
    // Cancel both leave "Вопрос".
    QCOMPARE(BaseModel::open(file).question(1, 1).text->toPlainText(),
             saved ? QStringLiteral("Вопрос правка") : QStringLiteral("Вопрос"));
    // Each part catches one command: visibility the close, the topic count a new base, the topic's
    // name an opened one. The count is tested before topic(1) is read, so a base without topics is
    // not asked for its first.
    const bool stayed = editor.window->isVisible() &&
                        editor.window->base().model().topicCount() == 1 &&
                        editor.window->base().model().topic(1) == QStringLiteral("Тема");
    QCOMPARE(stayed, !goesOn);
    if (!goesOn)
        QVERIFY(editor.window->isWindowModified());
}

void EditorFilesTest::titleNamesTheBaseAndMarksChanges() {
    // The title names the base and marks unsaved changes; a save clears the mark.
    EditorFixture editor;
    // windowTitle() returns the "[*]" placeholder as it was set; Qt draws an asterisk there only
    // while the window is modified. The mark is therefore checked through isWindowModified().
    QCOMPARE(editor.window->windowTitle(),
             QStringLiteral("Новая база[*] — Редактор базы Зорвандел"));
    QVERIFY(!editor.window->isWindowModified());
    editor.addTopic(QStringLiteral("Тема"));
    QVERIFY(editor.window->isWindowModified());
    editor.saveAs(editor.path(QStringLiteral("викторина.txt")));
    QCOMPARE(editor.window->windowTitle(),
             QStringLiteral("викторина.txt[*] — Редактор базы Зорвандел"));
    QVERIFY(!editor.window->isWindowModified());
    // The saved state is now the one with the topic, so stepping back from it is a change as well.
    editor.driver().trigger(EditorCommand::Undo);
    QVERIFY(editor.window->isWindowModified());
}

void EditorFilesTest::failedSaveKeepsEverything_data() {
    // A trailing slash asks for a folder of that name, anything else for a plain file.
    // "base-questions" is where base.txt would keep its questions, and "base.txt/" takes the place
    // of the base file itself.
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("question folder is a file") << QStringLiteral("base-questions");
    QTest::newRow("base file is a folder") << QStringLiteral("base.txt/");
}

void EditorFilesTest::failedSaveKeepsEverything() {
    // A save that fails says what failed and leaves both the files on disk and the editor's
    // unsaved state as they were.
    QFETCH(QString, obstacle);
    EditorFixture editor;
    const QString folder = editor.path(QStringLiteral("target"));
    const QString file = folder + QStringLiteral("/base.txt");
    if (obstacle.endsWith(u'/'))
        QDir().mkpath(folder + u'/' + obstacle);
    else
        writeTestFile(folder + u'/' + obstacle, "not a folder");
    // Taken once the obstacle is in place, so the comparison below covers the obstacle and
    // anything a half-done save might leave beside it.
    const QMap<QString, QByteArray> before = snapshot(folder);

    editor.addTopic(QStringLiteral("Тема"));
    editor.addCost(10);
    editor.selectCell({1, 1});
    editor.typeText(QStringLiteral("Вопрос"));
    const QString state = summaryOf(editor.window->base().model());
    editor.saveAs(file);

    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    QVERIFY2(editor.desktop.textsOf(Kind::Failure).first().contains(QStringLiteral("сохранить")),
             qPrintable(editor.desktop.textsOf(Kind::Failure).first()));
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(summaryOf(editor.window->base().model()), state);
    QVERIFY(editor.window->isWindowModified());
    // The base had no path before, and a failed save must not give it one, or the next Save would
    // take the base as belonging to that file.
    QVERIFY(editor.window->savePath().isEmpty());
}

void EditorFilesTest::saveOnAFullDiskSaysNothingChanged() {
    // A save that fills the disk is a failure the user is told of, with the reason and that the
    // files on disk are as before; the base stays unsaved in the editor and whole on disk.
    SmallDisk disk(512 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    EditorFixture editor;
    const QString file = disk.path() + QStringLiteral("/base.txt");
    makeSavedBase(editor, file);
    const QString saved = summaryOf(BaseModel::open(file));
    // The phrase has 8 characters, so this adds 16,000, too much for the space left free on the
    // next line. The disk is filled only now because the first save had to succeed.
    editor.typeText(QStringLiteral(" длиннее").repeated(2000));
    disk.leaveFree(SmallDisk::Page);
    // Whatever was written to fill the disk is already part of this snapshot.
    const QMap<QString, QByteArray> before = snapshot(disk.path());

    // The base has a path by now, so Save goes straight to it without a file dialog.
    editor.driver().trigger(EditorCommand::Save);
    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    const QString text = editor.desktop.textsOf(Kind::Failure).first();
    QVERIFY2(text.contains(QStringLiteral("нет места на диске")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Файлы на диске остались прежними.")), qPrintable(text));
    QCOMPARE(snapshot(disk.path()), before);
    QCOMPARE(summaryOf(BaseModel::open(file)), saved);
    QVERIFY(editor.window->isWindowModified());
}

void EditorFilesTest::saveDialogSaysWhereTheQuestionsGo() {
    // The save dialog names the folder beside the base file that will hold its questions, for
    // the name as it is typed.
    EditorFixture editor;
    SaveBaseDialog dialog(editor.window.get(), editor.path(QStringLiteral("Викторина.txt")),
                          QStringLiteral("*.txt"));
    // The folder's name is the file's name without its ending, in lower-case Latin letters, with
    // "-questions" added. Below, the space in "Моя база" becomes a hyphen.
    QVERIFY2(dialog.questionsNote().contains(QStringLiteral("«viktorina-questions»")),
             qPrintable(dialog.questionsNote()));
    // Found by object name, so renaming the field in the dialog breaks this lookup.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    // setText() emits textChanged but not textEdited; a note that followed only the latter would
    // keep the old name.
    name->setText(QStringLiteral("Моя база.txt"));
    QVERIFY2(dialog.questionsNote().contains(QStringLiteral("«moya-baza-questions»")),
             qPrintable(dialog.questionsNote()));
}

void EditorFilesTest::replacingAnotherBaseIsAsked_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("agreed") << true;
    QTest::newRow("refused") << false;
}

void EditorFilesTest::replacingAnotherBaseIsAsked() {
    // Saving over another base asks; a refusal writes nothing and is no failure.
    QFETCH(bool, agree);
    EditorFixture editor;
    const QString file = editor.path(QStringLiteral("base.txt"));
    {
        EditorFixture other;
        makeSavedBase(other, file);
    }
    // The lambda runs at once and its QFile closes on return, so the file is not held open while
    // the editor saves over it.
    const QByteArray before = [&] {
        QFile base(file);
        base.open(QIODevice::ReadOnly);
        return base.readAll();
    }();
    // This editor has neither opened nor saved base.txt, which makes the file another base to it.
    editor.addTopic(QStringLiteral("Новая"));
    editor.desktop.yesNo = {agree};
    editor.saveAs(file);
    QCOMPARE(editor.desktop.count(Kind::YesNo), 1);
    QCOMPARE(editor.desktop.count(Kind::Failure), 0);
    QCOMPARE(BaseModel::open(file).topic(1),
             agree ? QStringLiteral("Новая") : QStringLiteral("Тема"));
    // After a refusal the new topic is still unsaved, so the mark must stay.
    QCOMPARE(editor.window->isWindowModified(), !agree);
    // The topic's name alone would miss a rewrite with the same content in other bytes.
    if (!agree) {
        QFile base(file);
        base.open(QIODevice::ReadOnly);
        QCOMPARE(base.readAll(), before);
    }
}

void EditorFilesTest::unreadableBaseIsReportedAndLeftAlone_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");
    QTest::newRow("no number") << QByteArray("две\r\n") << QStringLiteral("Invalid numeric input");
    // Empty content stands for a file that is never written, not for an empty file.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("File not found");
}

void EditorFilesTest::unreadableBaseIsReportedAndLeftAlone() {
    // A base that cannot be opened is named with the reason, the editor keeps what it had, and
    // nothing on disk changes.
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    EditorFixture editor;
    const QString file = editor.path(QStringLiteral("bad/base.txt"));
    if (!content.isEmpty())
        writeTestFile(file, content);
    // In the "missing" row nothing has made the folder yet, and the snapshots need it; in the
    // other row it exists and mkpath() changes nothing.
    QDir().mkpath(editor.path(QStringLiteral("bad")));
    const QMap<QString, QByteArray> before = snapshot(editor.path(QStringLiteral("bad")));
    editor.addTopic(QStringLiteral("Своя"));
    // Without this the added topic would count as an unsaved change, and Open would ask about it
    // before reaching the bad file.
    editor.window->base().markSaved();

    editor.desktop.files.append(file);
    editor.driver().trigger(EditorCommand::Open);
    QCOMPARE(editor.desktop.count(Kind::Failure), 1);
    const QString failure = editor.desktop.textsOf(Kind::Failure).first();
    QVERIFY2(failure.contains(QStringLiteral("base.txt")) && failure.contains(said),
             qPrintable(failure));
    QCOMPARE(editor.window->base().model().topic(1), QStringLiteral("Своя"));
    QCOMPARE(snapshot(editor.path(QStringLiteral("bad"))), before);
}

void EditorFilesTest::baseWithProblemsOpensWithAWarning() {
    // A base that opens with problems says so once, lists them under the grid, and leaves its
    // files as they were until it is saved.
    EditorFixture editor;
    BaseFolder base;
    // One topic with costs 10 and 20, then a file and an answer for each question. Two problems
    // are planted: the answer 7 of q1.txt, and missing.rtf, which is never written.
    const QString file =
        base.write(QStringLiteral("base.txt"),
                   windows1251(QStringLiteral(
                       "1\r\nТема\r\n2\r\n10\r\n20\r\nq1.txt\r\n7\r\nmissing.rtf\r\n1\r\n")));
    base.write(QStringLiteral("q1.txt"), "Question");
    const QMap<QString, QByteArray> before = snapshot(base.dir.path());

    QVERIFY(editor.window->openBase(file));
    QCOMPARE(editor.desktop.count(Kind::Warning), 1);
    // Waits with the event loop running, since the list may fill only after openBase() has
    // returned.
    QTRY_VERIFY(editor.driver().problemList().count() >= 2);
    // The bad answer is kept as read, not replaced by a valid one, so the user can see and correct
    // it.
    QCOMPARE(editor.window->base().model().question(1, 1).rightAnswer, 7);
    QVERIFY(!editor.window->isWindowModified());
    editor.window->close();
    // The window is destroyed before the folder is compared, so a write made while closing would
    // be caught too.
    editor.window.reset();
    QCOMPARE(snapshot(base.dir.path()), before);
}

void EditorFilesTest::openingReadsTheBaseFileOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("said");
    QTest::newRow("base with problems")
        << QByteArray("1\r\nT\r\n2\r\n10\r\n20\r\nq1.txt\r\n1\r\nmissing.rtf\r\n1\r\n")
        << Kind::Warning;
    // With no topics there are no questions, so the file ends after its one cost.
    QTest::newRow("costs without topics") << QByteArray("0\r\n1\r\n10\r\n") << Kind::Warning;
    // The "x" stands where the answer's number belongs, on the last line, so opening fails only
    // after the rest has been read.
    QTest::newRow("failing answer line")
        << QByteArray("1\r\nT\r\n1\r\n10\r\nq1.txt\r\nx\r\n") << Kind::Failure;
}

void EditorFilesTest::openingReadsTheBaseFileOnce() {
    // The editor reads a base file once to open it, whether it opens or fails.
    QFETCH(QByteArray, content);
    QFETCH(Kind, said);
    EditorFixture editor;
    BaseFolder base;
    const QString file = base.write(QStringLiteral("base.txt"), content);
    base.write(QStringLiteral("q1.txt"), "Question");
    // Watching starts after the file is written, so that only the editor's own opens are counted.
    FileOpens reads(file);
    // Without a working watch the count below would mean nothing.
    QVERIFY(reads.watching());
    editor.desktop.files.append(file);
    editor.driver().trigger(EditorCommand::Open);
    QCOMPARE(editor.desktop.count(said), 1);
    QCOMPARE(reads.count(), 1);
}

void EditorFilesTest::startOpensTheGivenBase() {
    // A base given at start opens in the window, unchanged.
    EditorFixture maker;
    const QString file = maker.path(QStringLiteral("base.txt"));
    makeSavedBase(maker, file);
    EditorFixture editor;
    editor.window->start(file);
    QCOMPARE(editor.window->savePath(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(editor.window->base().model().question(1, 1).text->toPlainText(),
             QStringLiteral("Вопрос"));
    QVERIFY(!editor.window->isWindowModified());
    // Opened on a thread of its own, the text is the window's to edit.
    QCOMPARE(editor.window->base().model().question(1, 1).text->thread(), editor.window->thread());
}

void EditorFilesTest::recentBasesReopen() {
    // A saved base is offered under "Открыть недавние", newest first, and opens from there.
    EditorFixture editor;
    const QString first = editor.path(QStringLiteral("first.txt"));
    const QString second = editor.path(QStringLiteral("second.txt"));
    makeSavedBase(editor, first);
    // The base has just been saved, so this asks nothing. The same command after the second save
    // leaves neither base open when the menu is used.
    editor.driver().trigger(EditorCommand::NewBase);
    makeSavedBase(editor, second);
    editor.driver().trigger(EditorCommand::NewBase);
    // The menu is never popped up here, so its signal is sent by hand to bring the list up to
    // date; the actions are read only afterwards.
    emit editor.driver().recentMenu().aboutToShow();
    const QList<QAction*> items = editor.driver().recentMenu().actions();
    // Only the two newest entries matter, so a longer list is accepted.
    QVERIFY(items.size() >= 2);
    QVERIFY(items[0]->text().contains(QStringLiteral("second.txt")));
    QVERIFY(items[1]->text().contains(QStringLiteral("first.txt")));
    items[1]->trigger();
    QCOMPARE(editor.window->savePath(), first);
}

QTEST_MAIN(EditorFilesTest)
#include "tst_editor_files.moc"
