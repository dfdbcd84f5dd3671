// The phone program's costs on loopback: from a phone's answer to the game's window showing it,
// the memory a hundred idle phones hold in the program, and the weight of the phone's page as
// the server serves it.
#include "BenchSupport.h"

#include "game/state/GameState.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/TForm1.h"
#include "game_window/window/WindowLayout.h"
#include "phones/join/JoinWindow.h"
#include "phones/program/PhoneRound.h"
#include "phones/program/TeamPictures.h"
#include "phones/server/PhoneServer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int IdlePhones = 100;
// The mode in which this program is the idle phones, in a process of their own so that the
// program's memory holds only the server's side of them.
const char* const PhonesMode = "--idle-phones";

QNetworkRequest socketRequest(quint16 port) {
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port)));
    request.setRawHeader("Origin", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    return request;
}

// Spins the event loop until done() holds; ends the run when it never does.
template <typename Done> void waitUntil(Done done, const char* what) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 30'000) {
            std::fprintf(stderr, "gave up waiting for %s\n", what);
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The program as zorvandel-phones builds it, on a bench desktop: the game's window with a
// question open, the server on loopback, the join window and the round between them.
struct PhoneGame {
    PhoneGame() {
        static const GameState startValues;
        Game = startValues;
        GameLayout = WindowLayout();
        desktop.chosen = writeBase(desktop, {1, 3, false});
        // The phones are sent the game's own pictures, as the program finds them beside it.
        for (int team = 1; team <= phones::TeamCount; ++team) {
            const QString name = QStringLiteral("pic/%1.bmp").arg(team);
            QFile picture(QCoreApplication::applicationDirPath() + u'/' + name);
            if (picture.open(QIODevice::ReadOnly))
                desktop.write(name, picture.readAll());
        }
        const phones::TeamKeys generated = phones::TeamKeys::generate();
        keys = std::make_unique<phones::TeamKeys>(generated);
        const auto pictures = phones::loadTeamPictures();
        std::array<phones::TeamLook, phones::TeamCount> looks;
        std::array<JoinTeam, phones::TeamCount> teams;
        for (int team = 1; team <= phones::TeamCount; ++team) {
            looks[team - 1] = {QStringLiteral("#000000"), pictures[team - 1].png};
            teams[team - 1] = {keys->token(team), keys->code(team), pictures[team - 1].image};
        }
        phones::PhoneLimits limits;
        // The hundred idle phones held open at once, past the classroom's default.
        limits.maxPhones = IdlePhones + phones::TeamCount;
        form = std::make_unique<TForm1>();
        form->show();
        server = std::make_unique<phones::PhoneServer>(*keys, looks, limits);
        server->listen(QHostAddress::LocalHost, 0);
        joinWindow = std::make_unique<JoinWindow>(
            teams, QList{QHostAddress(QHostAddress::LocalHost)}, server->port());
        round = std::make_unique<phones::PhoneRound>(*form->outsideAnswers(), *server, *joinWindow);
        QApplication::processEvents();
        form->chooseBaseCommand()->trigger();
        form->startGameCommand()->trigger();
        form->ButtonClick(GameLayout.QuestButtons[1][1]);
        QApplication::processEvents();
    }
    ~PhoneGame() {
        round.reset();
        joinWindow.reset();
        server.reset();
        form.reset();
    }

    // Resident memory of this process in kilobytes, from /proc/self/statm.
    static qint64 residentKb() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
    }

    BenchDesktop desktop;
    std::unique_ptr<phones::TeamKeys> keys;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<phones::PhoneServer> server;
    std::unique_ptr<JoinWindow> joinWindow;
    std::unique_ptr<phones::PhoneRound> round;
};

// A joined team's phone: a real WebSocket client in this process, on the program's thread.
struct TeamPhone {
    TeamPhone(const PhoneGame& game, int team) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { joined |= text.contains("\"joined\""); });
        socket.open(socketRequest(game.server->port()));
        waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, "a socket");
        socket.sendTextMessage(QStringLiteral(R"({"join":"%1"})").arg(game.keys->token(team)));
        waitUntil([&] { return joined; }, "the join");
    }
    QWebSocket socket;
    bool joined = false;
};

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

void answerToWindow(benchmark::State& state) {
    PhoneGame game;
    std::vector<std::unique_ptr<TeamPhone>> phones;
    for (int team = 1; team <= phones::TeamCount; ++team)
        phones.push_back(std::make_unique<TeamPhone>(game, team));
    const int serial = game.form->outsideAnswers()->openSerial();
    std::vector<double> samples;
    int turn = 0;
    for (auto _ : state) {
        // The teams answer in turn, each a few times a second as fingers do, so that the
        // server's rate limit refuses nothing; the pause is not timed.
        const int team = turn % phones::TeamCount + 1;
        const int answer = turn / phones::TeamCount % 4 + 1;
        ++turn;
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 30)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // A choice by hand takes the group's mark away, so that the answer shows anew.
        RadioGroup* group = game.form->answerGroup(team);
        group->findChildren<QRadioButton*>().value(0)->click();
        QApplication::processEvents();
        if (!group->mark().isEmpty()) {
            state.SkipWithError("a choice by hand left the group's mark");
            return;
        }
        QElapsedTimer took;
        took.start();
        phones[team - 1]->socket.sendTextMessage(
            QStringLiteral(R"({"answer":%1,"question":%2})").arg(answer).arg(serial));
        waitUntil([&] { return !group->mark().isEmpty(); }, "the window's mark");
        // What the window shows is painted too, not only set.
        QApplication::processEvents();
        const double seconds = double(took.nsecsElapsed()) / 1e9;
        samples.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(answerToWindow)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

void idlePhonesMemory(benchmark::State& state) {
    PhoneGame game;
    for (auto _ : state) {
        QApplication::processEvents();
        const qint64 before = PhoneGame::residentKb();
        QProcess phones;
        phones.start(QCoreApplication::applicationFilePath(),
                     {QLatin1String(PhonesMode), QString::number(game.server->port())});
        waitUntil(
            [&] {
                return phones.readAllStandardOutput().contains("ready") ||
                       phones.state() == QProcess::NotRunning;
            },
            "the idle phones");
        if (phones.state() == QProcess::NotRunning) {
            state.SkipWithError("the idle phones did not all connect");
            return;
        }
        // Let every frame of the upgrades settle in the program before reading its memory.
        for (int i = 0; i < 50; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        state.counters["phones_mb"] = double(PhoneGame::residentKb() - before) / 1024;
        phones.closeWriteChannel();
        waitUntil([&] { return phones.state() == QProcess::NotRunning; }, "the phones to go");
    }
}
BENCHMARK(idlePhonesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void pageWeight(benchmark::State& state) {
    PhoneGame game;
    QNetworkAccessManager network;
    qint64 page = 0;
    qint64 picture = 0;
    for (auto _ : state) {
        page = 0;
        const auto get = [&](const QString& path) {
            QNetworkRequest request(
                QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(game.server->port()).arg(path)));
            // The bytes as they cross the wire.
            request.setRawHeader("Accept-Encoding", "identity");
            std::unique_ptr<QNetworkReply> reply(network.get(request));
            waitUntil([&] { return reply->isFinished(); }, "a page file");
            if (reply->error() != QNetworkReply::NoError) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path),
                             qPrintable(reply->errorString()));
                std::exit(1);
            }
            return reply->readAll().size();
        };
        // What a phone that scanned team 1's code loads.
        for (const QString& path : {QStringLiteral("/t/") + game.keys->token(1),
                                    QStringLiteral("/phone.css"), QStringLiteral("/phone.js")})
            page += get(path);
        picture = get(QStringLiteral("/pic/1.png"));
    }
    state.counters["page_kb"] = double(page) / 1024;
    state.counters["picture_kb"] = double(picture) / 1024;
}
BENCHMARK(pageWeight)->Iterations(20)->Unit(benchmark::kMillisecond);

// The idle phones' side: as many sockets from the page's origin as a room's bare pages, none
// joined, held open until the standard input closes.
int idlePhones(quint16 port) {
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    int connected = 0;
    for (int i = 0; i < IdlePhones; ++i) {
        sockets.push_back(std::make_unique<QWebSocket>());
        QObject::connect(sockets.back().get(), &QWebSocket::connected, [&] {
            if (++connected < IdlePhones)
                return;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });
        QObject::connect(sockets.back().get(), &QWebSocket::disconnected,
                         [] { QCoreApplication::exit(1); });
        sockets.back()->open(socketRequest(port));
    }
    QSocketNotifier closed(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&closed, &QSocketNotifier::activated, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], PhonesMode) == 0) {
        QCoreApplication application(argc, argv);
        return idlePhones(quint16(QByteArray(argv[2]).toUInt()));
    }
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
