#include "GameDriver.h"

#include "XDriver.h"

#include "game_window/controls/RadioGroup.h"
#include "game_window/window/TForm1.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

constexpr int AcceptLeft = 160, AcceptTop = 472, AcceptWidth = 177, AcceptHeight = 41;
constexpr int GridTop = 528, GridLeft = 160, GridWidth = 353;
const QPoint AnswerGroups[] = {{8, 10}, {520, 10}, {8, 328}, {520, 328}};
// How often Return is pressed again while the open-file dialog stays.
constexpr int ReturnRepeat = 1000;

bool dark(QRgb pixel) {
    return qGray(pixel) < 110;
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

// Under Wine, ZORVANDEL_E2E_WINDOW_CLASSES names a Windows program that lists the session's
// windows by class: the system's common dialog has the class "#32770", which no Qt window has.
bool isSystemDialogWhereExpected() {
    const QString lister = qEnvironmentVariable("ZORVANDEL_E2E_WINDOW_CLASSES");
    if (lister.isEmpty())
        return true;
    QProcess list;
    startProgram(list, lister);
    if (!list.waitForFinished(DriverTimeout)) {
        qWarning("the window list did not finish");
        return false;
    }
    const QString windows = QString::fromUtf8(list.readAllStandardOutput());
    if (windows.contains(QStringLiteral("#32770\t")))
        return true;
    qWarning("the open-file dialog is not the system's; windows by class:\n%s",
             qPrintable(windows));
    return false;
}

} // namespace

bool ink(QRgb pixel) {
    return qGray(pixel) < 225;
}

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

double shareOf(const QImage& image, QPoint cellTopLeft, QColor colour) {
    const QRect inside(cellTopLeft + QPoint(2, 2), QSize(CellSize - 4, CellSize - 4));
    return double(countIn(image, inside, [&](QRgb pixel) { return near(pixel, colour); })) /
           (inside.width() * inside.height());
}

bool GameDriver::findWindow() {
    if (!waitFor(
            [&] {
                window_ = windowsOf(pid_).value(0);
                return !window_.isEmpty();
            },
            "the game's window"))
        return false;
    const QList<QRect> inWindow = menuItemsInWindow();
    if (!waitFor(
            [&] {
                const QPoint placed = geometryOf(window_).topLeft();
                menu_.clear();
                for (const QRect& item : inWindow)
                    menu_.append(item.translated(placed));
                return captionsShown(screenshot(), menu_);
            },
            "menu bar"))
        return false;
    captions_ = captionCentres(screenshot(), menu_);
    if (captions_.size() != menu_.size()) {
        qWarning("the menu bar shows %d captions, not %d", int(captions_.size()),
                 int(menu_.size()));
        return false;
    }
    return true;
}

bool GameDriver::chooseBase(const QString& base) {
    // The dialog is the window that was not there before: the program may show others beside the
    // game's.
    const QStringList before = windowsOf(pid_);
    click(captions_[0]);
    QString dialog;
    if (!waitFor(
            [&] {
                for (const QString& found : windowsOf(pid_))
                    if (!before.contains(found))
                        dialog = found;
                return !dialog.isEmpty();
            },
            "open-file dialog"))
        return false;
    if (!isSystemDialogWhereExpected())
        return false;
    xdotool({"windowfocus", "--sync", dialog});
    xdotool({"type", "--delay", "20", base});
    // The first Return may only take the completer's suggestion; the dialog closes on a later one.
    // A Return that comes after the dialog has closed reaches the window, where it does nothing.
    QElapsedTimer sinceReturn;
    return waitFor(
        [&] {
            if (!windowsOf(pid_).contains(dialog))
                return true;
            if (!sinceReturn.isValid() || sinceReturn.hasExpired(ReturnRepeat)) {
                xdotool({"key", "Return"});
                sinceReturn.start();
            }
            return false;
        },
        "dialog to close");
}

bool GameDriver::waitForFirstTeamMoves() {
    const QRect firstMoves(FirstMoves + QPoint(0, top_), QSize(46, 60));
    return waitFor(
        [&] {
            return countIn(screenshot(), firstMoves,
                           [](QRgb pixel) { return near(pixel, Qt::red); }) >= 20;
        },
        "team 1's moves");
}

bool GameDriver::startGame() {
    click(captions_[1]);
    return waitFor(
        [&] {
            const std::optional<int> found = clientTop(screenshot());
            top_ = found.value_or(0);
            return found.has_value();
        },
        "board");
}

bool GameDriver::openFirstQuestion(int topicCount, int costCount) {
    answerItems_ = answerItemCentres();
    if (answerItems_.size() != 4) {
        qWarning("the answer group's twin has %d items", int(answerItems_.size()));
        return false;
    }
    const int rowHeight =
        (QGuiApplication::primaryScreen()->size().height() - GridTop - 65) / topicCount;
    const int columnWidth = GridWidth / costCount;
    click(QPoint(GridLeft + columnWidth / 2, top_ + GridTop + rowHeight / 2));
    return waitFor(
        [&] {
            const QImage image = screenshot();
            for (int team = 1; team <= 4; ++team)
                for (int answer = 1; answer <= 4; ++answer) {
                    const QPoint at = answerItem(team, answer);
                    if (countIn(image, QRect(at - QPoint(6, 6), QSize(13, 13)), ink) == 0)
                        return false;
                }
            return true;
        },
        "answer groups");
}

bool GameDriver::waitForAcceptEnabled() {
    return waitFor(
        [&] { return countIn(screenshot(), acceptButton().adjusted(6, 6, -6, -6), black) > 0; },
        "accept button enabled");
}

bool GameDriver::exit() {
    if (!waitFor([&] { return captionsShown(screenshot(), menu_); }, "menu bar after start"))
        return false;
    click(captions_[2]);
    return true;
}

QPoint GameDriver::answerItem(int team, int answer) const {
    return AnswerGroups[team - 1] + QPoint(0, top_) + answerItems_.value(answer - 1);
}

QRect GameDriver::acceptButton() const {
    return QRect(AcceptLeft, top_ + AcceptTop, AcceptWidth, AcceptHeight);
}

QPoint GameDriver::cell(int row, int column) const {
    return BoardOrigin + QPoint(0, top_) + QPoint(column * CellSize, row * CellSize);
}
