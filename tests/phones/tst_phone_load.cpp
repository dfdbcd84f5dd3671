#include "phones/PhoneProgram.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <atomic>
#include <memory>
#include <vector>

namespace reasons = phones::reasons;

namespace {

// A room under load: the four teams' phones and the pages of pupils who opened the bare address
// and never joined, together sending this many answers a second for this long.
constexpr int FramesPerSecond = 1000;
constexpr int Seconds = 10;
constexpr int TotalFrames = FramesPerSecond * Seconds;
constexpr int BarePages = 100;
// The frames go out in cycles of this many: one from each team's phone, the rest from the bare
// pages in turn. That is 10 a second per phone and 9.6 per page, half the server's 20 a second
// per socket, so that the rate limit decides nothing even when the server falls a second behind.
constexpr int CycleFrames = 100;

// What the crowd saw, read once its thread has ended.
struct CrowdResult {
    int sent = 0;
    // By team at 0..3: the last answer its phone sent, and the one the server last told it.
    QList<int> lastSent = QList<int>(TeamCount);
    QList<int> lastChosen = QList<int>(TeamCount);
    int pagesRefusedUnjoined = 0;
    int pageFrames = 0;
    // Any refusal but a bare page's "join first", and any socket the server closed.
    QStringList surprises;
};

// The sockets of the room, on a thread of their own so that the program's thread serves them as
// it would serve phones: 104 real WebSockets from the page's origin. The teams join by token,
// the bare pages stay unjoined, then the frames go out on schedule, and the crowd waits for the
// server's reply to every one of them.
class Crowd {
public:
    Crowd(quint16 port, int serial, std::atomic<int>& sentSoFar, const std::atomic<bool>& stop)
        : port_(port), serial_(serial), sentSoFar_(sentSoFar), stop_(stop) {}

    CrowdResult run() {
        for (int i = 0; i < TeamCount + BarePages; ++i)
            open(i < TeamCount ? i + 1 : 0);
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [this] { step(); });
        tick.start(10);
        loop_.exec();
        // The sockets close as the crowd goes; that is no surprise.
        for (const auto& socket : sockets_)
            socket->web.disconnect();
        return result_;
    }

private:
    struct Socket {
        QWebSocket web;
        int team = 0;
        int sent = 0;
        int replies = 0;
    };

    void open(int team) {
        auto socket = std::make_unique<Socket>();
        Socket* at = socket.get();
        at->team = team;
        QObject::connect(&at->web, &QWebSocket::connected, [this, at] {
            ++connected_;
            if (at->team)
                at->web.sendTextMessage(
                    QStringLiteral(R"({"join":"%1"})").arg(testKeys().token(at->team)));
        });
        QObject::connect(&at->web, &QWebSocket::textMessageReceived,
                         [this, at](const QString& text) { received(*at, text); });
        QObject::connect(&at->web, &QWebSocket::disconnected,
                         [this] { result_.surprises << QStringLiteral("a socket was closed"); });
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port_)));
        request.setRawHeader("Origin", QStringLiteral("http://127.0.0.1:%1").arg(port_).toUtf8());
        at->web.open(request);
        sockets_.push_back(std::move(socket));
    }

    void received(Socket& socket, const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString type = message["type"].toString();
        if (type == QLatin1String("joined")) {
            ++joined_;
            return;
        }
        ++socket.replies;
        if (type == QLatin1String("state") && socket.team) {
            result_.lastChosen[socket.team - 1] = message["chosen"].toInt();
        } else if (type == QLatin1String("refused") && !socket.team &&
                   message["reason"].toString() == reasons::notJoined) {
            ++result_.pagesRefusedUnjoined;
        } else {
            result_.surprises << text;
        }
    }

    // Sends what the schedule owes by now, or ends the run once every frame has its reply.
    void step() {
        if (stop_) {
            loop_.quit();
            return;
        }
        if (!started_.isValid()) {
            // The teams' first state comes with their join; the load starts once all are in.
            if (connected_ == int(sockets_.size()) && joined_ == TeamCount && allReplied())
                started_.start();
            return;
        }
        const qint64 due =
            std::min<qint64>(TotalFrames, started_.elapsed() * FramesPerSecond / 1000);
        while (result_.sent < due)
            send(result_.sent++);
        sentSoFar_ = result_.sent;
        if (result_.sent == TotalFrames && allReplied())
            loop_.quit();
    }

    void send(int frame) {
        const int inCycle = frame % CycleFrames;
        Socket* socket = nullptr;
        int answer = 0;
        if (inCycle < TeamCount) {
            socket = sockets_[inCycle].get();
            // Every frame a team sends changes its answer.
            answer = (socket->sent + socket->team) % 4 + 1;
            result_.lastSent[socket->team - 1] = answer;
        } else {
            const int page =
                (frame / CycleFrames * (CycleFrames - TeamCount) + inCycle - TeamCount) % BarePages;
            socket = sockets_[TeamCount + page].get();
            answer = frame % 4 + 1;
            ++result_.pageFrames;
        }
        ++socket->sent;
        socket->web.sendTextMessage(
            QStringLiteral(R"({"answer":%1,"question":%2})").arg(answer).arg(serial_));
    }

    // Whether the server answered every frame sent; a team's join brings one state of its own.
    bool allReplied() const {
        for (const auto& socket : sockets_)
            if (socket->replies != socket->sent + (socket->team ? 1 : 0))
                return false;
        return true;
    }

    quint16 port_;
    int serial_;
    std::atomic<int>& sentSoFar_;
    const std::atomic<bool>& stop_;
    std::vector<std::unique_ptr<Socket>> sockets_;
    int connected_ = 0;
    int joined_ = 0;
    QElapsedTimer started_;
    QEventLoop loop_;
    CrowdResult result_;
};

// Runs the crowd on its thread; stops it and waits, also when the test fails half-way.
class CrowdThread {
public:
    CrowdThread(quint16 port, int serial) {
        thread_.reset(QThread::create([this, port, serial] {
            Crowd crowd(port, serial, sentSoFar_, stop_);
            result_ = crowd.run();
        }));
        thread_->start();
    }
    ~CrowdThread() {
        stop_ = true;
        thread_->wait();
    }

    bool finished() const { return thread_->isFinished(); }
    int sentSoFar() const { return sentSoFar_; }
    const CrowdResult& result() {
        thread_->wait();
        return result_;
    }

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<int> sentSoFar_{0};
    std::atomic<bool> stop_{false};
    CrowdResult result_;
};

// A click on the choice's indicator, queued behind whatever the program's thread has to do, as
// a click of the host's mouse is.
void postClick(RadioGroup* group, int answer) {
    for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
        if (radio->text() != QString::number(answer))
            continue;
        QStyleOptionButton option;
        option.initFrom(radio);
        const QPointF at = radio->style()
                               ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
                               .center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                radio,
                new QMouseEvent(type, at, radio->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        return;
    }
}

} // namespace

class TestPhoneLoad : public QObject {
    Q_OBJECT
private slots:
    void roomOfPhonesUnderLoad();
};

void TestPhoneLoad::roomOfPhonesUnderLoad() {
    // With four phones and a hundred bare pages sending a thousand answers a second, the window
    // still takes the host's clicks, nothing is closed or crashes, and each team's answer is the
    // last its phone sent.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    TForm1& form = *fixture.form;
    phones::PhoneLimits limits;
    // The hundred pages and the four phones, held open at once.
    limits.maxPhones = TeamCount + BarePages;
    PhoneProgram program(fixture, limits);
    startGame(fixture);
    clickButton(slotButton(1, 1));
    const int serial = openSerial(fixture);

    int clicksPosted = 0;
    int clicksTaken = 0;
    for (int team = 1; team <= TeamCount; ++team)
        connect(form.answerGroup(team), &RadioGroup::clicked, this, [&] { ++clicksTaken; });
    {
        CrowdThread crowd(program.server->port(), serial);
        // The clicks stop a tenth of the frames before the end, so that each team's phone sends
        // again after the host's last click.
        QElapsedTimer waited;
        waited.start();
        while (!crowd.finished()) {
            QVERIFY2(waited.elapsed() < 120'000, "the crowd never got its replies");
            const int sent = crowd.sentSoFar();
            if (sent > 0 && sent < TotalFrames * 9 / 10 && clicksPosted < 100) {
                ++clicksPosted;
                postClick(form.answerGroup(clicksPosted % TeamCount + 1), clicksPosted % 4 + 1);
                QVERIFY(QTest::qWaitFor([&] { return clicksTaken == clicksPosted; }));
            }
            QTest::qWait(100);
        }
        const CrowdResult& result = crowd.result();
        QCOMPARE(result.sent, TotalFrames);
        QCOMPARE(result.surprises, QStringList());
        QCOMPARE(result.pagesRefusedUnjoined, result.pageFrames);
        QCOMPARE(result.lastChosen, result.lastSent);
        QVERIFY(clicksPosted > 0);

        for (int team = 1; team <= TeamCount; ++team)
            QCOMPARE(form.answerGroup(team)->title(), QStringLiteral("%1 ✓").arg(team));
        QVERIFY(form.acceptButton()->isEnabled());
        clickButton(form.acceptButton());
        for (int team = 1; team <= TeamCount; ++team) {
            QCOMPARE(form.answerGroup(team)->itemIndex(), result.lastSent[team - 1] - 1);
            QCOMPARE(Game.Quests[1][1].TeamAns[team], result.lastSent[team - 1]);
        }
    }
    QCOMPARE(fixture.desktop.failures(), QStringList());
}

QTEST_MAIN(TestPhoneLoad)
#include "tst_phone_load.moc"
