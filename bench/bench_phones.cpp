// The phone program's costs on loopback: from a phone's answer to the game's window showing it,
// from the host's click to every phone showing the question with its picture, the memory a
// hundred idle phones hold in the program, and the weight of the phone's page and of the
// question's message and picture as the server serves them.
#include "BenchSupport.h"

#include "game/board/Teams.h"
#include "game/state/GameState.h"
#include "game/state/TeamCount.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/TForm1.h"
#include "game_window/window/WindowLayout.h"
#include "phones/join/JoinWindow.h"
#include "phones/program/PhoneRound.h"
#include "phones/program/TeamPictures.h"
#include "phones/protocol/PhoneReply.h"
#include "phones/question/QuestionForPhones.h"
#include "phones/server/PhoneServer.h"
#include "phones/session/PhoneRoom.h"
#include "support/SocketClient.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::SocketClient;

constexpr int IdlePhones = 100;
// The mode in which this program is the idle phones, in a process of their own so that the
// program's memory holds only the server's side of them.
const char* const PhonesMode = "--idle-phones";

// A phone's socket from the page's origin, from an address of its own as each pupil's phone is:
// the room and the transport cap what one address may hold, and every 127.x.y.z is loopback.
testsupport::SocketOptions phoneSocket(quint16 port, const QString& from) {
    testsupport::SocketOptions options;
    options.port = port;
    options.origin = QStringLiteral("http://127.0.0.1:%1").arg(port).toStdString();
    options.localAddress = from.toStdString();
    return options;
}

// Runs the event loop until done() holds; ends the run when it never does. The loop sleeps
// between events, as the program's does, so that the server's thread and the clients' have the
// cores to themselves; the tick wakes it for what the clients' thread sees, which posts no event.
template <typename Done> void waitUntil(Done done, const char* what) {
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (waited.elapsed() > 30'000) {
            std::fprintf(stderr, "gave up waiting for %s\n", what);
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void runEventsFor(int milliseconds) {
    QElapsedTimer running;
    running.start();
    waitUntil([&] { return running.elapsed() >= milliseconds; }, "the time to pass");
}

// The demo base as the game ships it beside the program: RTF questions, some with a picture.
QString demoBase() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bases/demo/demo.txt");
}

// The program as zorvandel-phones builds it, on a bench desktop: the game's window with a
// question open, the room and its server on loopback, the join window and the round between them.
// The host plays the base given, or a small one of three short questions without pictures.
struct PhoneGame {
    explicit PhoneGame(const phones::RoomLimits& limits = {}, const QString& base = {}) {
        static const GameState startValues;
        Game = startValues;
        GameLayout = WindowLayout();
        desktop.chosen = base.isEmpty() ? writeBase(desktop, {1, 3, false}) : base;
        // The phones are sent the game's own pictures, as the program finds them beside it.
        for (int team = 1; team <= TeamCount; ++team) {
            const QString name = QStringLiteral("pic/%1.bmp").arg(team);
            QFile picture(QCoreApplication::applicationDirPath() + u'/' + name);
            if (picture.open(QIODevice::ReadOnly))
                desktop.write(name, picture.readAll());
        }
        keys = std::make_unique<phones::TeamKeys>(phones::TeamKeys::generate());
        const auto pictures = phones::loadTeamPictures();
        std::array<QString, TeamCount> colors;
        std::array<QByteArray, TeamCount> pngs;
        std::array<JoinTeam, TeamCount> teams;
        for (int team = 1; team <= TeamCount; ++team) {
            colors[team - 1] = teamLook(team).color.name();
            pngs[team - 1] = pictures[team - 1].png;
            teams[team - 1] = {keys->token(team), keys->code(team), pictures[team - 1].image};
        }
        form = std::make_unique<TForm1>();
        form->show();
        room = std::make_unique<phones::PhoneRoom>(*keys, colors, limits);
        server = std::make_unique<phones::PhoneServer>(*room, pngs);
        server->listen(QHostAddress::LocalHost, 0);
        joinWindow = std::make_unique<JoinWindow>(
            teams, QList{QHostAddress(QHostAddress::LocalHost)}, server->port());
        round = std::make_unique<phones::PhoneRound>(*form->outsideAnswers(), *room, *server,
                                                     *joinWindow);
        QApplication::processEvents();
        startGame();
        form->ButtonClick(GameLayout.QuestButtons[1][1]);
        QApplication::processEvents();
    }
    ~PhoneGame() {
        round.reset();
        joinWindow.reset();
        server.reset();
        room.reset();
        form.reset();
    }

    // A game of the chosen base from the menu, as the host starts one: the base is chosen
    // again, since a started game takes the command away until then.
    void startGame() {
        form->chooseBaseCommand()->trigger();
        form->startGameCommand()->trigger();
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
    std::unique_ptr<phones::PhoneRoom> room;
    std::unique_ptr<phones::PhoneServer> server;
    std::unique_ptr<JoinWindow> joinWindow;
    std::unique_ptr<phones::PhoneRound> round;
};

// A joined team's phone: a real WebSocket client in this process, its network on a thread of
// its own as a phone's is on another device.
struct TeamPhone {
    TeamPhone(const PhoneGame& game, int team)
        : address(QStringLiteral("127.0.6.%1").arg(team)),
          socket(phoneSocket(game.server->port(), address)) {
        waitUntil([&] { return socket.state() != SocketClient::State::Connecting; }, "a socket");
        if (socket.state() != SocketClient::State::Open) {
            std::fprintf(stderr, "team %d's socket was refused\n", team);
            std::exit(1);
        }
        socket.sendText(
            QStringLiteral(R"({"join":"%1"})").arg(game.keys->token(team)).toStdString());
        waitUntil(
            [&] {
                const std::vector<std::string> messages = socket.messages();
                return std::any_of(messages.begin(), messages.end(), [](const std::string& text) {
                    return text.find("\"joined\"") != std::string::npos;
                });
            },
            "the join");
    }
    QString address;
    SocketClient socket;
    // The messages the phone has looked at so far.
    std::size_t read = 0;
};

// A page's <img> fetching the question's picture: one GET from the phone's own address, read to
// the last byte its Content-Length names. Gives the body's size; throws when it fails.
std::size_t fetchPicture(quint16 port, const std::string& from, const std::string& path) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    socket.open(asio::ip::tcp::v4());
    socket.bind({asio::ip::make_address(from), 0});
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> request(http::verb::get, path, 11);
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    if (response.result() != http::status::ok)
        throw std::runtime_error(path + " answered " + std::to_string(response.result_int()));
    return response.body().size();
}

// What a phone was shown of an opened question.
struct ShownQuestion {
    bool text = false;
    std::size_t pictureBytes = 0;
};

// A team phone's side once the host opens a question after the one of serial `after`: it waits
// for the state that shows it, then fetches its picture as the page does. It runs on a thread of
// its own, as the phone is another device, and wakes the program's loop when done, so that the
// time is read at once. Throws when the question does not come within the run's patience.
ShownQuestion showQuestion(const PhoneGame& game, TeamPhone& phone, int team, int after) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    QJsonObject question;
    while (question.isEmpty()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("team " + std::to_string(team) +
                                     " was not shown the question");
        const std::vector<std::string> messages = phone.socket.messagesAfter(phone.read);
        phone.read += messages.size();
        for (const std::string& text : messages) {
            const QJsonObject message =
                QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            const QJsonObject shown = message[QLatin1String("question")].toObject();
            if (message[QLatin1String("type")].toString() == QLatin1String("state") &&
                shown[QLatin1String("serial")].toInt() > after)
                question = shown;
        }
        // The clients' thread signals nothing; a short sleep keeps the poll off the cores.
        if (question.isEmpty())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ShownQuestion shown;
    shown.text = !question[QLatin1String("text")].toString().isEmpty();
    const QString picture = question[QLatin1String("picture")].toString();
    if (!picture.isEmpty())
        shown.pictureBytes =
            fetchPicture(game.server->port(), phone.address.toStdString(), picture.toStdString());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    return shown;
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

void answerToWindow(benchmark::State& state) {
    PhoneGame game;
    std::vector<std::unique_ptr<TeamPhone>> phones;
    for (int team = 1; team <= TeamCount; ++team)
        phones.push_back(std::make_unique<TeamPhone>(game, team));
    const int serial = game.form->outsideAnswers()->openSerial();
    std::vector<double> samples;
    int turn = 0;
    for (auto _ : state) {
        // The teams answer in turn, each a few times a second as fingers do, so that the
        // room's rate limit refuses nothing; the pause is not timed.
        const int team = turn % TeamCount + 1;
        const int answer = turn / TeamCount % 4 + 1;
        ++turn;
        runEventsFor(30);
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
        phones[team - 1]->socket.sendText(
            QStringLiteral(R"({"answer":%1,"question":%2})").arg(answer).arg(serial).toStdString());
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

struct Slot {
    int row = 0;
    int column = 0;
};

// The loaded base's slots in the order the host opens them: those with a picture spread evenly
// among the others, so that the phones fetch one every few questions, never several in a row.
std::vector<Slot> openingOrder() {
    std::vector<Slot> plain;
    std::vector<Slot> pictured;
    for (int row = 1; row <= Game.TopicCount; ++row)
        for (int column = 1; column <= Game.CostCount; ++column)
            (Game.Quests[row][column].PictureFile.isEmpty() ? plain : pictured)
                .push_back({row, column});
    const std::size_t total = plain.size() + pictured.size();
    std::vector<Slot> order;
    auto nextPlain = plain.begin();
    auto nextPictured = pictured.begin();
    for (std::size_t i = 0; i < total; ++i) {
        const bool picture = (i + 1) * pictured.size() / total > i * pictured.size() / total;
        order.push_back(picture ? *nextPictured++ : *nextPlain++);
    }
    return order;
}

void questionToPhones(benchmark::State& state) {
    PhoneGame game({}, demoBase());
    std::vector<std::unique_ptr<TeamPhone>> phones;
    for (int team = 1; team <= TeamCount; ++team)
        phones.push_back(std::make_unique<TeamPhone>(game, team));
    const std::vector<Slot> order = openingOrder();
    if (std::none_of(order.begin(), order.end(), [](const Slot& slot) {
            return !Game.Quests[slot.row][slot.column].PictureFile.isEmpty();
        })) {
        state.SkipWithError("the demo base has no question with a picture");
        return;
    }
    std::size_t next = 0;
    int lastSerial = game.form->outsideAnswers()->openSerial();
    std::vector<double> samples;
    for (auto _ : state) {
        if (next == order.size()) {
            game.startGame();
            next = 0;
        }
        // The host reads the question out before opening the next; the pause is not timed.
        runEventsFor(20);
        const Slot slot = order[next++];
        const bool pictured = !Game.Quests[slot.row][slot.column].PictureFile.isEmpty();
        std::vector<std::future<ShownQuestion>> shown;
        for (int team = 1; team <= TeamCount; ++team)
            shown.push_back(std::async(std::launch::async, [&, team, lastSerial] {
                return showQuestion(game, *phones[team - 1], team, lastSerial);
            }));
        QElapsedTimer took;
        took.start();
        game.form->ButtonClick(GameLayout.QuestButtons[slot.row][slot.column]);
        waitUntil(
            [&] {
                return std::all_of(shown.begin(), shown.end(), [](const auto& phone) {
                    return phone.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                });
            },
            "the question on every phone");
        const double seconds = double(took.nsecsElapsed()) / 1e9;
        lastSerial = game.form->outsideAnswers()->openSerial();
        for (auto& phone : shown) {
            try {
                const ShownQuestion seen = phone.get();
                if (!seen.text || (seen.pictureBytes > 0) != pictured) {
                    state.SkipWithError("a phone was not shown the question's text and picture");
                    return;
                }
            } catch (const std::exception& failure) {
                state.SkipWithError(failure.what());
                return;
            }
        }
        samples.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(questionToPhones)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void idlePhonesMemory(benchmark::State& state) {
    phones::RoomLimits limits;
    // A room of a hundred pupils' open pages, past the classroom's default.
    limits.maxWaiting = IdlePhones;
    PhoneGame game(limits);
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
        runEventsFor(500);
        const qint64 after = PhoneGame::residentKb();
        // The phones' process ends when any of its sockets is closed.
        if (phones.state() == QProcess::NotRunning) {
            state.SkipWithError("the room closed idle phones before the reading");
            return;
        }
        state.counters["phones_mb"] = double(after - before) / 1024;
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

// Every question of the demo base as the phones get it: the state message with its text and a
// picture's address, and the picture the address serves. The largest of each is what a room's
// Wi-Fi carries to every phone at once.
void largestQuestionMessage(benchmark::State& state) {
    PhoneGame game({}, demoBase());
    qsizetype message = 0;
    qsizetype picture = 0;
    for (auto _ : state) {
        int number = 0;
        for (int row = 1; row <= Game.TopicCount; ++row) {
            for (int column = 1; column <= Game.CostCount; ++column) {
                const TQuest& quest = Game.Quests[row][column];
                const phones::QuestionForPhones read =
                    phones::readQuestionForPhones(quest.TextFile, quest.PictureFile);
                if (!read.picture.failure.isEmpty()) {
                    state.SkipWithError(qPrintable(read.picture.failure));
                    return;
                }
                ++number;
                phones::PhoneQuestion shown{number,     number,    Game.Topics[row],
                                            quest.Cost, read.html, {}};
                if (const auto& served = read.picture.picture) {
                    shown.picture = game.server->servePicture(served->bytes, served->contentType);
                    picture = std::max(picture, served->bytes.size());
                }
                message = std::max(message, phones::stateReply(shown, 0, false).size());
            }
        }
    }
    state.counters["message_kb"] = double(message) / 1024;
    state.counters["picture_kb"] = double(picture) / 1024;
}
BENCHMARK(largestQuestionMessage)->Iterations(5)->Unit(benchmark::kMillisecond);

// The idle phones' side: as many sockets from the page's origin as a room's bare pages, none
// joined, held open until the standard input closes. It ends at once, and fails, when the
// program closes any of them, so that the program's memory is never read without them all.
int idlePhones(quint16 port) {
    std::vector<std::unique_ptr<SocketClient>> sockets;
    for (int i = 0; i < IdlePhones; ++i)
        sockets.push_back(std::make_unique<SocketClient>(
            phoneSocket(port, QStringLiteral("127.0.5.%1").arg(i + 1))));
    bool ready = false;
    // The clients' thread posts nothing to this one; their states are looked at in turn.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        bool allOpen = true;
        for (const auto& socket : sockets) {
            const SocketClient::State now = socket->state();
            if (now == SocketClient::State::Closed) {
                QCoreApplication::exit(1);
                return;
            }
            allOpen = allOpen && now == SocketClient::State::Open;
        }
        if (allOpen && !ready) {
            ready = true;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    });
    look.start(10);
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
