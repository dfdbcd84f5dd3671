// Plays the real game in a real X server as a quiz host would: the mouse and keyboard come from
// xdotool, what the game shows is read back from screenshots of the screen.

#include "XDriver.h"

#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/window/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Design positions in the window's client area, below the menu bar.
constexpr QPoint BoardOrigin(72, 16);
constexpr int CellSize = 44;
constexpr int AcceptLeft = 160, AcceptTop = 472, AcceptWidth = 177, AcceptHeight = 41;
constexpr int GridTop = 528, GridLeft = 160, GridWidth = 353;
const QPoint AnswerGroups[] = {{8, 10}, {520, 10}, {8, 328}, {520, 328}};

QString gameProgram() {
    const QByteArray chosen = qgetenv("ZORVANDEL_E2E_GAME");
    return chosen.isEmpty() ? QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel")
                            : QString::fromLocal8Bit(chosen);
}

bool dark(QRgb pixel) {
    return qGray(pixel) < 110;
}

// Text on the menu bar, the greyed caption of a disabled command included.
bool ink(QRgb pixel) {
    return qGray(pixel) < 225;
}

// Where the menu bar's commands "Выбор вопросов", "Начать игру" and "Выход" lie in the window, as
// a twin of the game's window lays them out: the same code in the same fonts, whichever fonts the
// machine has.
QList<QRect> menuItemsInWindow() {
    TForm1 twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.show();
    QList<QRect> items;
    for (QAction* command :
         {twin.chooseBaseCommand(), twin.startGameCommand(), twin.exitCommand()}) {
        const QRect item = twin.mainMenu()->actionGeometry(command);
        items.append(item.translated(twin.mainMenu()->mapTo(&twin, QPoint(0, 0))));
    }
    return items;
}

// Whether the screen shows a caption in each item: the bar is drawn where the twin says.
bool captionsShown(const QImage& image, const QList<QRect>& items) {
    return std::all_of(items.begin(), items.end(), [&](const QRect& item) {
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x <= item.right(); ++x)
                if (image.rect().contains(x, y) && ink(image.pixel(x, y)))
                    return true;
        return false;
    });
}

// The centres of the captions the screen shows in the bar where the twin put its items, left to
// right. The twin tells the bar's place; the captions' own places come from the ink, since the
// Windows build under Wine draws the bar in the system's menu font, narrower than the twin's.
QList<QPoint> captionCentres(const QImage& image, const QList<QRect>& items) {
    // Wider than a space between two words of a caption, narrower than the bar's item margins.
    constexpr int CaptionGap = 8;
    // The middle half of the bar's height: the captions' letters, not the bar's edge lines.
    const QRect bar = items.first();
    const int top = bar.top() + bar.height() / 4, bottom = bar.bottom() - bar.height() / 4;
    const auto inkedColumn = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (image.rect().contains(x, y) && ink(image.pixel(x, y)))
                return true;
        return false;
    };
    QList<QPoint> centres;
    int start = -1, last = -1;
    for (int x = items.first().left(); x <= items.last().right() + CaptionGap; ++x) {
        if (inkedColumn(x)) {
            if (start < 0)
                start = x;
            last = x;
        } else if (start >= 0 && x - last >= CaptionGap) {
            centres.append(QPoint((start + last) / 2, (top + bottom) / 2));
            start = -1;
        }
    }
    return centres;
}

// Where the client area starts: the board's left outline runs down the design column for
// nearly the board's whole height.
std::optional<int> clientTop(const QImage& image) {
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        run = dark(image.pixel(BoardOrigin.x(), y)) ? run + 1 : 0;
        if (run == 10 * CellSize - 40)
            return y - run + 1 - BoardOrigin.y();
    }
    return std::nullopt;
}

// The share of a board cell's inside, outline left out, that is near the colour.
double shareOf(const QImage& image, QPoint cellTopLeft, QColor colour) {
    int near = 0, all = 0;
    for (int y = 2; y < CellSize - 2; ++y)
        for (int x = 2; x < CellSize - 2; ++x, ++all) {
            const QColor pixel(image.pixel(cellTopLeft + QPoint(x, y)));
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                60)
                ++near;
        }
    return double(near) / all;
}

// The centres of an answer group's four items, laid out by the game's own control in the font
// that a started game gives it.
QList<QPoint> answerItemCentres() {
    RadioGroup twin(QStringLiteral("1"));
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.setFont(QFont(QStringLiteral("Arial"), 15));
    twin.setGeometry(0, 0, 57, 129);
    for (int answer = 1; answer <= 4; ++answer)
        twin.appendItem(QString::number(answer));
    twin.show();
    QList<QPoint> centres;
    for (const QRadioButton* item : twin.findChildren<QRadioButton*>())
        centres.append(item->geometry().topLeft() + QPoint(10, item->height() / 2));
    return centres;
}

} // namespace

class GameEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void playsARound();
};

void GameEndToEnd::playsARound() {
    // A host chooses the demo base in the dialog, opens a question, takes the teams' answers, and
    // the right team's press on the board captures the cell; "Выход" ends the game.
    const QString program = gameProgram();
    const QString base =
        QFileInfo(QFileInfo(program).canonicalPath() + "/bases/demo/demo.txt").absoluteFilePath();
    QVERIFY2(QFileInfo::exists(base), qPrintable(base));
    Game.BaseFile = base;
    Game.QuestDir = baseFolderOf(base);
    LoadQuests(base);
    const int right = Game.Quests[1][1].RightAns;
    const QList<QPoint> answerItems = answerItemCentres();
    QCOMPARE(answerItems.size(), 4);

    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    // ZORVANDEL_E2E_LAUNCHER starts the game through another program: Wine, for the Windows build.
    const QString launcher = qEnvironmentVariable("ZORVANDEL_E2E_LAUNCHER");
    if (launcher.isEmpty())
        game.start(program, {});
    else
        game.start(launcher, {program});
    QVERIFY2(game.waitForStarted(), qPrintable(program));
    const QString pid = QString::number(game.processId());
    const auto finishGame = qScopeGuard([&] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });

    const QString window =
        xdotool({"search", "--sync", "--onlyvisible", "--pid", pid}).section(u'\n', 0, 0);
    QVERIFY2(!window.isEmpty(), "the game's window did not appear");
    const QList<QRect> inWindow = menuItemsInWindow();
    QList<QRect> menu;
    QVERIFY(waitFor(
        [&] {
            const QPoint placed = geometryOf(window).topLeft();
            menu.clear();
            for (const QRect& item : inWindow)
                menu.append(item.translated(placed));
            return captionsShown(screenshot(), menu);
        },
        "menu bar"));

    const QList<QPoint> captions = captionCentres(screenshot(), menu);
    QCOMPARE(captions.size(), menu.size());

    // "Выбор вопросов": the path is typed into the real dialog.
    click(captions[0]);
    QString dialog;
    QVERIFY(waitFor(
        [&] {
            const QStringList windows =
                xdotool({"search", "--onlyvisible", "--pid", pid}).split(u'\n');
            for (const QString& found : windows)
                if (!found.isEmpty() && found != window)
                    dialog = found;
            return !dialog.isEmpty();
        },
        "open-file dialog"));
    xdotool({"windowfocus", "--sync", dialog});
    xdotool({"type", "--delay", "20", base});
    // The first Return may only take the completer's suggestion; the dialog closes on a later one.
    QVERIFY(waitFor(
        [&] {
            xdotool({"key", "Return"});
            QTest::qWait(700);
            return !xdotool({"search", "--onlyvisible", "--pid", pid})
                        .split(u'\n')
                        .contains(dialog);
        },
        "dialog to close"));

    // "Начать игру": the board appears with the teams in their corners.
    click(captions[1]);
    int top = 0;
    QVERIFY(waitFor(
        [&] {
            const std::optional<int> found = clientTop(screenshot());
            top = found.value_or(0);
            return found.has_value();
        },
        "board"));
    const QPoint board = BoardOrigin + QPoint(0, top);
    const auto cell = [&](int row, int column) {
        return board + QPoint(column * CellSize, row * CellSize);
    };
    QVERIFY2(shareOf(screenshot(), cell(0, 0), Qt::red) > 0.5, "team 1's corner is not red");
    QVERIFY2(shareOf(screenshot(), cell(4, 4), Qt::white) > 0.9,
             "the middle of the board is not free");

    // The first question of the first topic.
    const int rowHeight =
        (QGuiApplication::primaryScreen()->size().height() - GridTop - 65) / Game.TopicCount;
    const int columnWidth = GridWidth / Game.CostCount;
    click(QPoint(GridLeft + columnWidth / 2, top + GridTop + rowHeight / 2));
    QTest::qWait(500);

    // Team 1 answers right, the others wrong; then "Принять".
    for (int team = 0; team < 4; ++team) {
        const int answer = team == 0 ? right : right % 4 + 1;
        click(AnswerGroups[team] + QPoint(0, top) + answerItems[answer - 1]);
    }
    const QPoint accept(AcceptLeft + AcceptWidth / 2, top + AcceptTop + AcceptHeight / 2);
    QTest::qWait(300);
    click(accept);
    QTest::qWait(500);
    screenshot().save(QStringLiteral("e2e-answered.png"));

    // Team 1 spends its move on a free cell in the middle of the board.
    click(cell(4, 4) + QPoint(CellSize / 2, CellSize / 2));
    QVERIFY(
        waitFor([&] { return shareOf(screenshot(), cell(4, 4), Qt::red) > 0.5; }, "captured cell"));
    screenshot().save(QStringLiteral("e2e-captured.png"));

    // "Выход", still where it was: the bar keeps the desktop's menu font after the start.
    QVERIFY(waitFor([&] { return captionsShown(screenshot(), menu); }, "menu bar after start"));
    click(captions[2]);
    QVERIFY2(game.waitForFinished(DriverTimeout), "the game did not end on Выход");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(GameEndToEnd)
#include "e2e_game.moc"
