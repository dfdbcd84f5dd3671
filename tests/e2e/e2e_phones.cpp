// Plays a round of the phone program in a real X server with four real phones: the host drives
// the game's window through xdotool, the teams are pages of a headless Chromium that open the
// addresses read off the join window's QR codes.

#include "DevTools.h"
#include "GameDriver.h"
#include "XDriver.h"

#include "game/round/Scoring.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "question_base/question/QuestionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <array>
#include <list>
#include <map>

namespace {

const QString JoinTitle = QStringLiteral("Подключение команд");
// The join window is moved here, right of the game's design area, so that the host's clicks
// reach the game's window.
constexpr QPoint JoinPlace(1280, 0);

// The QR codes the screen shows in an area, decoded; empty while any is not yet readable.
QStringList qrCodesIn(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("join.png"));
    if (!dir.isValid() || !image.save(file))
        return {};
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!reader.waitForFinished(DriverTimeout) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What a phone's page shows, read from its DOM.
struct PhoneView {
    QString team;
    QString question;
    // The marked answer button's number, 0 when none is marked.
    int chosen = 0;
    bool buttonsEnabled = false;
    // The result line when shown, empty otherwise.
    QString result;
    // The question's text and picture as shown above the answers: its words with every run of
    // white space as one space, and whether its picture has loaded.
    QString text;
    bool picture = false;
};

PhoneView viewOf(BrowserPage& page) {
    const QJsonObject shown = page.evaluate(QStringLiteral(R"((function () {
        var chosen = document.querySelector('#answers button.chosen');
        var result = document.getElementById('result');
        var figure = document.getElementById('figure');
        return {
            team: document.getElementById('play').hidden ? ''
                : document.getElementById('team').textContent,
            question: document.getElementById('question').textContent,
            chosen: chosen ? Number(chosen.getAttribute('data-answer')) : 0,
            enabled: !document.querySelector('#answers button').disabled,
            result: result.hidden ? '' : result.textContent,
            text: document.getElementById('shown').hidden ? ''
                : document.getElementById('text').innerText,
            picture: !figure.hidden && figure.complete && figure.naturalWidth > 0
        };
    }()))"))
                                  .toObject();
    return {shown["team"].toString(),   shown["question"].toString(),
            shown["chosen"].toInt(),    shown["enabled"].toBool(),
            shown["result"].toString(), shown["text"].toString().simplified(),
            shown["picture"].toBool()};
}

// Whether the four answers are whole on the phone's screen while the question's text scrolls
// above them, and no text of the question is smaller than 18 px.
bool layoutHolds(BrowserPage& page) {
    return page
        .evaluate(QStringLiteral(R"((function () {
        var area = document.getElementById('shown');
        var buttons = document.querySelectorAll('#answers button');
        var i, nodes = document.querySelectorAll('#text, #text *');
        for (i = 0; i < buttons.length; i++) {
            var box = buttons[i].getBoundingClientRect();
            if (box.top < 0 || box.bottom > window.innerHeight) { return false; }
        }
        for (i = 0; i < nodes.length; i++) {
            if (parseFloat(getComputedStyle(nodes[i]).fontSize) < 18) { return false; }
        }
        return area.scrollHeight > area.clientHeight;
    }()))"))
        .toBool();
}

// The question's picture as the page has it, every pixel, drawn into a canvas of its own size.
QImage pictureOf(BrowserPage& page) {
    const QString data = page.evaluate(QStringLiteral(R"((function () {
        var figure = document.getElementById('figure');
        var canvas = document.createElement('canvas');
        canvas.width = figure.naturalWidth;
        canvas.height = figure.naturalHeight;
        canvas.getContext('2d').drawImage(figure, 0, 0);
        return canvas.toDataURL('image/png');
    }()))"))
                             .toString();
    return QImage::fromData(QByteArray::fromBase64(data.section(u',', 1).toLatin1()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between two pictures of one size; a JPEG's loss
// stays within a few steps.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

bool press(BrowserPage& page, int answer) {
    return page
        .evaluate(QStringLiteral("document.querySelector('#answers button[data-answer=\"%1\"]')"
                                 ".click(), true")
                      .arg(answer))
        .toBool();
}

// "+N ходов" in the number's own form, as the page words it.
QString movesText(int moves) {
    const int tens = moves % 100, ones = moves % 10;
    const char* word = ones == 1 && tens != 11                              ? "ход"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "хода"
                                                                            : "ходов";
    return QStringLiteral("+%1 ").arg(moves) + QString::fromUtf8(word);
}

// An image with at least this many colours is a drawn page, not a blank one.
int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The areas of the answer groups' items on the screen, each team's four in a row.
std::map<std::pair<int, int>, QImage> answerItems(const QImage& screen, const GameDriver& host) {
    std::map<std::pair<int, int>, QImage> items;
    for (int team = 1; team <= 4; ++team)
        for (int answer = 1; answer <= 4; ++answer)
            items[{team, answer}] =
                screen.copy(QRect(host.answerItem(team, answer) - QPoint(8, 8), QSize(17, 17)));
    return items;
}

// The demo base in a folder of the test's own, its first question given a long text and the
// picture of another.
QString demoWithPicture(const QString& demo, const QTemporaryDir& into) {
    const QDir from = QFileInfo(demo).dir();
    const QDir to(into.path());
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), to.filePath(name));
    Game.QuestDir = baseFolderOf(demo);
    LoadQuests(demo);
    QString picture;
    for (int topic = 1; topic <= Game.TopicCount && picture.isEmpty(); ++topic)
        for (int cost = 1; cost <= Game.CostCount && picture.isEmpty(); ++cost)
            picture = Game.Quests[topic][cost].PictureFile;
    for (const QString& file : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir questions(from.filePath(file));
        to.mkpath(file);
        for (const QString& name : questions.entryList(QDir::Files))
            QFile::copy(questions.filePath(name), to.filePath(file + u'/' + name));
    }
    const QString first = from.relativeFilePath(Game.Quests[1][1].TextFile);
    QFile::copy(picture, to.filePath(first.chopped(4) + QStringLiteral(".bmp")));
    // A text longer than a phone's screen, so that it must scroll above the answers.
    QFile text(to.filePath(first));
    if (text.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (int line = 1; line <= 40; ++line)
            text.write(QStringLiteral("Строка %1 вопроса.\r\n").arg(line).toUtf8());
    return to.filePath(QFileInfo(demo).fileName());
}

} // namespace

class PhonesEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void playsARoundFromPhones();
};

void PhonesEndToEnd::playsARoundFromPhones() {
    // Four phones join by the join window's QR codes and answer a question, one changing its
    // answer and one reloading its page; the window hides every choice until «Принять» and then
    // scores the phones' last answers as the rules score them by hand.
    const QString browser = DevTools::browserProgram();
    if (browser.isEmpty())
        QSKIP("chromium is not installed (scripts/install-deps installs it)");
    const QString program = programUnderTest(
        "ZORVANDEL_E2E_PHONES", QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel-phones"));
    const QString demo =
        QFileInfo(QFileInfo(program).canonicalPath() + "/bases/demo/demo.txt").absoluteFilePath();
    QVERIFY2(QFileInfo::exists(demo), qPrintable(demo));
    const QTemporaryDir copy;
    const QString base = demoWithPicture(demo, copy);
    QVERIFY2(QFileInfo::exists(base), qPrintable(base));
    Game.BaseFile = base;
    Game.QuestDir = baseFolderOf(base);
    LoadQuests(base);
    const TQuest& asked = Game.Quests[1][1];
    QVERIFY(!asked.PictureFile.isEmpty());
    const QuestionContent content = readQuestionFile(asked.TextFile);
    const QString askedText =
        (content.isRich() ? content.document->toPlainText() : content.plainText).simplified();
    const QImage askedPicture = QImage(asked.PictureFile).convertToFormat(QImage::Format_RGB32);
    const int right = asked.RightAns;
    const int wrong = right % 4 + 1;
    // Teams 1 and 2 answer right, team 2 only after a wrong first press; 3 and 4 wrong.
    const std::array<int, 4> answers{right, right, wrong, wrong};

    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(game, program);
    QVERIFY2(game.waitForStarted(), qPrintable(program));
    const auto finishGame = qScopeGuard([&] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });

    // The join window's four QR codes, read off the screen as a phone's camera reads them.
    QString join;
    QVERIFY(waitFor(
        [&] {
            for (const QString& window : windowsOf(game.processId()))
                if (windowName(window) == JoinTitle)
                    join = window;
            return !join.isEmpty();
        },
        "the join window"));
    QImage joinImage;
    QStringList addresses;
    QVERIFY(waitFor(
        [&] {
            joinImage = screenshot().copy(geometryOf(join));
            addresses = qrCodesIn(joinImage);
            return addresses.size() == 4;
        },
        "four QR codes"));
    QCOMPARE(QSet<QString>(addresses.begin(), addresses.end()).size(), 4);

    // The host moves the join window aside; the game's window is drawn where it was.
    xdotool({"windowmove", "--sync", join, QString::number(JoinPlace.x()),
             QString::number(JoinPlace.y())});
    QVERIFY(waitFor([&] { return screenshot().copy(joinImage.rect()) != joinImage; },
                    "the game's window where the join window was"));

    // Each phone opens its address on loopback: the program listens on every address of the
    // machine, and the test reaches no other.
    DevTools tools;
    QVERIFY(tools.start(browser));
    std::list<BrowserPage> opened;
    std::map<int, BrowserPage*> phones;
    for (const QString& address : addresses) {
        QUrl url(address);
        QVERIFY2(url.isValid() && url.scheme() == QLatin1String("http") &&
                     url.path().startsWith(QLatin1String("/t/")),
                 qPrintable(address));
        url.setHost(QStringLiteral("127.0.0.1"));
        BrowserPage& page = opened.emplace_back(tools);
        QVERIFY(page.open());
        QVERIFY(page.navigate(url.toString()));
        QString team;
        QVERIFY(waitFor(
            [&] {
                team = viewOf(page).team;
                return !team.isEmpty();
            },
            "a phone to join"));
        QVERIFY2(viewOf(page).text.isEmpty() && !viewOf(page).picture,
                 "a phone shows a question before it is opened");
        const int number = team.section(u' ', -1).toInt();
        QVERIFY2(team == QStringLiteral("Команда %1").arg(number) && !phones.count(number),
                 qPrintable(team));
        phones[number] = &page;
    }
    QCOMPARE(int(phones.size()), 4);

    GameDriver host(game.processId());
    QVERIFY(host.findWindow());
    QVERIFY(windowName(host.window()) != JoinTitle);
    QVERIFY(host.chooseBase(typedPath(base)));
    QVERIFY(host.startGame());
    QVERIFY(host.openFirstQuestion(Game.TopicCount, Game.CostCount));
    const auto nothingChosen = answerItems(screenshot(), host);

    // Each phone shows the question, its text and its picture, and presses its answer; team 2
    // changes its mind.
    const QString question =
        QStringLiteral("Вопрос 1 · %1 · %2").arg(Game.Topics[1]).arg(asked.Cost);
    for (auto& [team, page] : phones) {
        QVERIFY(waitFor(
            [&] {
                const PhoneView view = viewOf(*page);
                return view.question == question && view.buttonsEnabled && view.picture &&
                       view.text == askedText;
            },
            "the question, its text and its picture on a phone"));
        QVERIFY2(largestDifference(pictureOf(*page), askedPicture) <= 8,
                 "a phone's picture is not the question's");
        QVERIFY2(layoutHolds(*page), "a phone's answers are off its screen, or its text is small");
        if (team == 2)
            QVERIFY(press(*page, wrong));
        QVERIFY(press(*page, answers[team - 1]));
    }
    QVERIFY(host.waitForAcceptEnabled());

    // A phone that reloads its page joins again and shows the answer it gave.
    QVERIFY(phones[3]->reload());
    QVERIFY(waitFor(
        [&] {
            const PhoneView view = viewOf(*phones[3]);
            return view.team == QStringLiteral("Команда 3") && view.question == question &&
                   view.chosen == answers[2] && view.buttonsEnabled;
        },
        "the reloaded phone's answer"));

    // The phone's page while a question is open, as the README shows it.
    const QImage page = phones[1]->screenshot();
    QCOMPARE(page.size(), QSize(360, 640));
    QVERIFY2(colourCount(page) > 20, "the phone's page is blank");
    if (const QString file = qEnvironmentVariable("ZORVANDEL_PHONE_SCREENSHOT"); !file.isEmpty())
        QVERIFY2(page.save(file), qPrintable(file));

    // The room sees that every team answered, not what: the items are as before any answer.
    QVERIFY2(answerItems(screenshot(), host) == nothingChosen,
             "an answer group shows a choice before Принять");

    // «Принять»: the window shows each team's choice, and each phone its result.
    click(host.acceptButton().center());
    QVERIFY(waitFor(
        [&] {
            const auto shown = answerItems(screenshot(), host);
            for (int team = 1; team <= 4; ++team)
                if (shown.at({team, answers[team - 1]}) ==
                    nothingChosen.at({team, answers[team - 1]}))
                    return false;
            return true;
        },
        "the choices in the answer groups"));
    for (auto& [team, page] : phones) {
        const int moves = movesFor(answers[team - 1], right, asked.Cost);
        const QString expected =
            moves > 0 ? "Верно! " + movesText(moves) : QStringLiteral("Неверно");
        QVERIFY2(waitFor([&] { return viewOf(*page).result == expected; }, "a phone's result"),
                 qPrintable(QStringLiteral("team %1: %2, not %3")
                                .arg(team)
                                .arg(viewOf(*page).result, expected)));
    }
    // Team 1, the first right team, moves first: its moves show in its colour.
    QVERIFY(host.waitForFirstTeamMoves());

    QVERIFY(host.exit());
    QVERIFY2(game.waitForFinished(DriverTimeout), "the program did not end on Выход");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(PhonesEndToEnd)
#include "e2e_phones.moc"
