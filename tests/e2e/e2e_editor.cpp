// Edits the demo base in the real editor in a real X server, as a quiz host would, then plays the
// changed question in the game's own window. A second part kills the editor with unsaved work
// and finds the work offered back at its next start.

#include "XDriver.h"

#include "editor/widgets/GridModel.h"
#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/window/EditorDriver.h"
#include "fakes/EditorFixture.h"
#include "fakes/FakeDesktop.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "question_base/model/BaseModel.h"
#include "question_base/question/QuestionFile.h"
#include "round/RoundTestSupport.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString EditedText = QStringLiteral("Edited question 42");

QString editorProgram() {
    const QByteArray chosen = qgetenv("ZORVANDEL_E2E_EDITOR");
    return chosen.isEmpty() ? QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-editor")
                            : QString::fromLocal8Bit(chosen);
}

// The demo base copied into folder; gives the copy's base file.
QString copyDemoBase(const QString& folder) {
    const QString source = QStringLiteral(ZORVANDEL_RUNTIME_DIR "/bases/demo");
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = QDir(folder).filePath(QDir(source).relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
    return QDir(folder).filePath(QStringLiteral("demo.txt"));
}

// What the game's loader reads from the base for its first question: its answer and its text.
struct FirstQuestion {
    int answer = 0;
    QString text;
};

FirstQuestion firstQuestionOf(const QString& base) {
    Game = GameState();
    Game.BaseFile = base;
    Game.QuestDir = baseFolderOf(base);
    LoadQuests(base);
    const QuestionContent content = readQuestionFile(Game.Quests[1][1].TextFile);
    return {Game.Quests[1][1].RightAns,
            content.isRich() ? content.document->toPlainText() : content.plainText};
}

// The editor as a program of its own, with its settings and data in a folder of the test's.
class EditorProcess {
public:
    EditorProcess(const QString& home, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(editorProgram(), arguments);
    }
    ~EditorProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // The editor's main window once it shows the base: its title names the base's file.
    QString windowShowing(const QString& base) {
        const QString name = QFileInfo(base).fileName();
        QString found;
        waitFor(
            [&] {
                for (const QString& window : windowsOf(process.processId()))
                    if (windowName(window).startsWith(name))
                        found = window;
                return !found.isEmpty();
            },
            "the editor's window with the base");
        return found;
    }

    QProcess process;
};

// Where the editor's recovery copies lie under a home of EditorProcess.
QStringList recoveryNotes(const QString& home) {
    QStringList notes;
    QDirIterator it(home + QStringLiteral("/data"), {QStringLiteral("note.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        notes << it.next();
    return notes;
}

// Points of the editor's window, relative to its top-left corner, from a twin of it laid out
// at the same size on the same base, never shown.
struct EditorLayout {
    QPoint firstCell;
    QPoint textArea;
    QPoint answers[5];
    // The middles of the answers' round marks, dark on the chosen one.
    QPoint answerMarks[5];
};

EditorLayout layoutOf(const QString& base, QSize size) {
    FakeDesktop desktop;
    EditorWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    window.show();
    window.openBase(base);
    QCoreApplication::processEvents();
    EditorLayout layout;
    const EditorDriver driver(window);
    const QRect cell = driver.grid().visualRect(driver.gridModel().indexOf({1, 1}));
    layout.firstCell = driver.grid().viewport()->mapTo(&window, cell.center());
    QTextEdit& text = *driver.pane().textEdit();
    layout.textArea = text.mapTo(&window, text.rect().center());
    for (int answer = 1; answer <= 4; ++answer) {
        QRadioButton& choice = *driver.pane().answerChoice(answer);
        layout.answers[answer] = choice.mapTo(&window, QPoint(8, choice.height() / 2));
        QStyleOptionButton option;
        option.initFrom(&choice);
        const QRect mark =
            choice.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &choice);
        layout.answerMarks[answer] = choice.mapTo(&window, mark.center());
    }
    return layout;
}

} // namespace

class EditorEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useTestFolders(); }
    void editedQuestionPlaysInTheGame();
    void killedEditorOffersItsWorkBack();
};

void EditorEndToEnd::editedQuestionPlaysInTheGame() {
    // A host opens the demo base, clicks the first question, types a new text, picks another
    // right answer and saves with Ctrl+S: the game's loader reads the change, and the game's
    // window plays that question with its new answer.
    QTemporaryDir folder;
    const QString base = copyDemoBase(folder.filePath(QStringLiteral("base")));
    const FirstQuestion before = firstQuestionOf(base);
    const int answer = before.answer % 4 + 1;

    EditorProcess editor(folder.filePath(QStringLiteral("home")), {base});
    const QString window = editor.windowShowing(base);
    QVERIFY(!window.isEmpty());
    const QRect frame = geometryOf(window);
    QVERIFY2(frame.width() > 600, "the editor's window has no size");
    const EditorLayout layout = layoutOf(base, frame.size());
    screenshot().copy(frame).save(QStringLiteral("e2e-editor-opened.png"));

    xdotool({"windowfocus", "--sync", window});
    click(frame.topLeft() + layout.firstCell);
    click(frame.topLeft() + layout.textArea);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", EditedText});
    click(frame.topLeft() + layout.answers[answer]);
    QVERIFY(waitFor(
        [&] {
            return qGray(screenshot().pixel(frame.topLeft() + layout.answerMarks[answer])) < 110;
        },
        "the chosen answer marked"));
    screenshot().copy(frame).save(QStringLiteral("e2e-editor-edited.png"));
    xdotool({"key", "ctrl+s"});
    FirstQuestion after;
    QVERIFY(waitFor(
        [&] {
            after = firstQuestionOf(base);
            return after.answer == answer;
        },
        "the saved answer"));
    QCOMPARE(after.text.trimmed(), EditedText);

    xdotool({"key", "ctrl+q"});
    QVERIFY2(editor.process.waitForFinished(DriverTimeout), "the editor did not end on Ctrl+Q");
    QCOMPARE(editor.process.exitCode(), 0);
    QVERIFY(recoveryNotes(folder.filePath(QStringLiteral("home"))).isEmpty());

    // The game, in its own window, opens the question and scores the new answer.
    GameFixture game;
    QVERIFY(showForm(game));
    game.chooseAndStart(base);
    clickButton(slotButton(1, 1));
    QCOMPARE(game.form->questionText()->toPlainText().trimmed(), EditedText);
    for (int team = 1; team <= TeamCount; ++team)
        pick(game.form->answerGroup(team), team == 1 ? answer : answer % 4 + 1);
    clickButton(game.form->acceptButton());
    QCOMPARE(Game.Moves[1], Game.Quests[1][1].Cost);
    QCOMPARE(Game.Moves[2], 0);
    QVERIFY(game.desktop.failures().isEmpty());
}

void EditorEndToEnd::killedEditorOffersItsWorkBack() {
    // Unsaved typing survives the editor being killed: at the next start it is offered back,
    // and Ctrl+S then puts it into the base.
    QTemporaryDir folder;
    const QString base = copyDemoBase(folder.filePath(QStringLiteral("base")));
    {
        BaseModel model = BaseModel::open(base);
        model.question(1, 1).text->setPlainText(EditedText);
        model.question(1, 1).rich = false;
        model.save(base);
    }
    const QString home = folder.filePath(QStringLiteral("home"));
    {
        EditorProcess editor(
            home, {QStringLiteral("--recovery-interval-ms"), QStringLiteral("200"), base});
        const QString window = editor.windowShowing(base);
        QVERIFY(!window.isEmpty());
        const QRect frame = geometryOf(window);
        const EditorLayout layout = layoutOf(base, frame.size());
        xdotool({"windowfocus", "--sync", window});
        click(frame.topLeft() + layout.firstCell);
        click(frame.topLeft() + layout.textArea);
        xdotool({"key", "ctrl+End"});
        xdotool({"type", "--delay", "20", " plus"});
        QVERIFY(waitFor([&] { return !recoveryNotes(home).isEmpty(); }, "a recovery copy"));
        editor.process.kill();
        QVERIFY(editor.process.waitForFinished(DriverTimeout));
    }
    QCOMPARE(firstQuestionOf(base).text.trimmed(), EditedText);

    EditorProcess editor(home, {});
    // The question comes over the window: of the two, the smaller.
    QString question;
    QVERIFY(waitFor(
        [&] {
            const QStringList windows = windowsOf(editor.process.processId());
            if (windows.size() < 2)
                return false;
            question = windows[0];
            for (const QString& window : windows)
                if (geometryOf(window).width() < geometryOf(question).width())
                    question = window;
            return true;
        },
        "the question about the unsaved work"));
    xdotool({"windowfocus", "--sync", question});
    screenshot().save(QStringLiteral("e2e-editor-recovery.png"));
    xdotool({"key", "Return"});
    QVERIFY(waitFor([&] { return windowsOf(editor.process.processId()).size() == 1; },
                    "the question to close"));
    xdotool({"windowfocus", "--sync", windowsOf(editor.process.processId()).value(0)});
    xdotool({"key", "ctrl+s"});
    QVERIFY(waitFor(
        [&] {
            return firstQuestionOf(base).text.trimmed() == EditedText + QStringLiteral(" plus");
        },
        "the restored work saved"));
    xdotool({"key", "ctrl+q"});
    QVERIFY2(editor.process.waitForFinished(DriverTimeout), "the editor did not end on Ctrl+Q");
    QVERIFY(recoveryNotes(home).isEmpty());
}

QTEST_MAIN(EditorEndToEnd)
#include "e2e_editor.moc"
