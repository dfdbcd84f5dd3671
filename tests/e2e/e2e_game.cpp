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
#include <QElapsedTimer>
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
// Team 1's moves, left of the board.
constexpr QPoint FirstMoves(24, 168);
// How often Return is pressed again while the open-file dialog stays.
constexpr int ReturnRepeat = 1000;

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

// The caption of an enabled button, not the grey of a disabled one.
bool black(QRgb pixel) {
    return qGray(pixel) < 50;
}

bool near(QRgb pixel, QColor colour) {
    const QColor shown(pixel);
    return std::abs(shown.red() - colour.red()) + std::abs(shown.green() - colour.green()) +
               std::abs(shown.blue() - colour.blue()) <
           60;
}

int countIn(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && test(image.pixel(x, y)))
                ++count;
    return count;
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
    const QRect inside(cellTopLeft + QPoint(2, 2), QSize(CellSize - 4, CellSize - 4));
    return double(countIn(image, inside, [&](QRgb pixel) { return near(pixel, colour); })) /
           (inside.width() * inside.height());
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
    const qint64 pid = game.processId();
    const auto finishGame = qScopeGuard([&] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });

    QString window;
    QVERIFY(waitFor(
        [&] {
            window = windowsOf(pid).value(0);
            return !window.isEmpty();
        },
        "the game's window"));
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
            for (const QString& found : windowsOf(pid))
                if (found != window)
                    dialog = found;
            return !dialog.isEmpty();
        },
        "open-file dialog"));
    xdotool({"windowfocus", "--sync", dialog});
    xdotool({"type", "--delay", "20", base});
    // The first Return may only take the completer's suggestion; the dialog closes on a later one.
    // A Return that comes after the dialog has closed reaches the window, where it does nothing.
    QElapsedTimer sinceReturn;
    QVERIFY(waitFor(
        [&] {
            if (!windowsOf(pid).contains(dialog))
                return true;
            if (!sinceReturn.isValid() || sinceReturn.hasExpired(ReturnRepeat)) {
                xdotool({"key", "Return"});
                sinceReturn.start();
            }
            return false;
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

    // The first question of the first topic: the teams' answer groups show their items.
    const int rowHeight =
        (QGuiApplication::primaryScreen()->size().height() - GridTop - 65) / Game.TopicCount;
    const int columnWidth = GridWidth / Game.CostCount;
    click(QPoint(GridLeft + columnWidth / 2, top + GridTop + rowHeight / 2));
    QVERIFY(waitFor(
        [&] {
            const QImage image = screenshot();
            for (const QPoint& group : AnswerGroups)
                for (const QPoint& item : answerItems) {
                    const QPoint at = group + QPoint(0, top) + item;
                    if (countIn(image, QRect(at - QPoint(6, 6), QSize(13, 13)), ink) == 0)
                        return false;
                }
            return true;
        },
        "answer groups"));

    // Team 1 answers right, the others wrong: "Принять" is enabled, its caption no longer grey.
    for (int team = 0; team < 4; ++team) {
        const int answer = team == 0 ? right : right % 4 + 1;
        click(AnswerGroups[team] + QPoint(0, top) + answerItems[answer - 1]);
    }
    const QRect accept(AcceptLeft, top + AcceptTop, AcceptWidth, AcceptHeight);
    QVERIFY(waitFor([&] { return countIn(screenshot(), accept.adjusted(6, 6, -6, -6), black) > 0; },
                    "accept button enabled"));

    // "Принять": team 1's moves show in its colour.
    click(accept.center());
    const QRect firstMoves(FirstMoves + QPoint(0, top), QSize(46, 60));
    QVERIFY(waitFor(
        [&] {
            return countIn(screenshot(), firstMoves,
                           [](QRgb pixel) { return near(pixel, Qt::red); }) >= 20;
        },
        "team 1's moves"));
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
