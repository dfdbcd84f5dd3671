#include "game/board/Teams.h"
#include "phones/join/JoinWindow.h"

#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QList<QHostAddress> Addresses = {QHostAddress(QStringLiteral("192.168.1.20")),
                                       QHostAddress(QStringLiteral("10.0.0.5"))};
constexpr quint16 Port = 8765;

std::array<JoinTeam, TeamCount> teams() {
    std::array<JoinTeam, TeamCount> teams;
    for (int team = 1; team <= TeamCount; ++team) {
        // As long as a real token: 128 bits in base64url.
        teams.at(std::size_t(team - 1)) = {QStringLiteral("tok%1en-_abcdefghijKLMNOP").arg(team),
                                           QStringLiteral("ACD%1FH").arg(team), QImage()};
    }
    return teams;
}

QFrame* panel(const JoinWindow& window, int team) {
    return window.findChild<QFrame*>(QStringLiteral("team%1").arg(team));
}

QLabel* label(const JoinWindow& window, int team, const char* name) {
    return panel(window, team)->findChild<QLabel*>(QLatin1String(name));
}

void eachTeam() {
    QTest::addColumn<int>("team");
    for (int team = 1; team <= TeamCount; ++team)
        QTest::newRow(qPrintable(QStringLiteral("team %1").arg(team))) << team;
}

} // namespace

class JoinWindowTest : public QObject {
    Q_OBJECT
private slots:
    void panels_data() { eachTeam(); }
    void panels();
    void qrCode_data() { eachTeam(); }
    void qrCode();
    void qrShownWhole_data() { eachTeam(); }
    void qrShownWhole();
    void connection_data();
    void connection();
};

void JoinWindowTest::panels() {
    // Each team finds its own panel by its colour, number and code, with its address first large.
    QFETCH(int, team);
    const JoinWindow window(teams(), Addresses, Port);
    QCOMPARE(window.windowTitle(), QStringLiteral("Подключение команд"));
    QVERIFY(panel(window, team));
    QCOMPARE(panel(window, team)->palette().color(QPalette::Window), teamLook(team).color);
    QCOMPARE(label(window, team, "title")->text(), QStringLiteral("Команда %1").arg(team));
    QCOMPARE(label(window, team, "code")->text(), QStringLiteral("Код: ACD%1FH").arg(team));
    const QString token = QStringLiteral("tok%1en-_abcdefghijKLMNOP").arg(team);
    QCOMPARE(label(window, team, "address")->text(),
             QStringLiteral("http://192.168.1.20:8765/t/") + token);
    QCOMPARE(label(window, team, "otherAddresses")->text(),
             QStringLiteral("http://10.0.0.5:8765/t/") + token);
    QCOMPARE(label(window, team, "status")->text(), QStringLiteral("ждём телефон"));
}

void JoinWindowTest::qrCode() {
    // A phone's camera reads the team's own address off its QR code.
    QFETCH(int, team);
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QVERIFY2(!zbarimg.isEmpty(), "zbarimg (zbar-tools) is needed to read the QR codes back");
    const JoinWindow window(teams(), Addresses, Port);
    const QPixmap qr = label(window, team, "qr")->pixmap();
    QVERIFY(qr.width() >= 200);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(qr.save(file));
    QProcess reader;
    reader.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    QVERIFY(reader.waitForFinished(-1));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
             label(window, team, "address")->text());
}

void JoinWindowTest::qrShownWhole() {
    // The window, sized as the program sizes it, shows each QR code whole and clear of its
    // address, however many lines the addresses wrap into: a cut code cannot be scanned.
    QFETCH(int, team);
    JoinWindow window(teams(), Addresses, Port);
    window.adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QLabel* qr = label(window, team, "qr");
    QVERIFY2(qr->height() >= qr->pixmap().height() && qr->width() >= qr->pixmap().width(),
             qPrintable(QStringLiteral("%1×%2").arg(qr->width()).arg(qr->height())));
    const QLabel* address = label(window, team, "address");
    QVERIFY(address->height() >= address->heightForWidth(address->width()));
    QVERIFY(qr->geometry().bottom() < address->geometry().top());
}

void JoinWindowTest::connection_data() {
    QTest::addColumn<QList<bool>>("changes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a phone joins") << QList<bool>{true} << QStringLiteral("телефон подключён");
    QTest::newRow("the phone leaves again")
        << QList<bool>{true, false} << QStringLiteral("ждём телефон");
}

void JoinWindowTest::connection() {
    // The panel says whether its team's phone is connected now, and no other panel changes.
    QFETCH(QList<bool>, changes);
    QFETCH(QString, shown);
    JoinWindow window(teams(), Addresses, Port);
    for (bool connected : changes)
        window.setConnected(3, connected);
    QCOMPARE(label(window, 3, "status")->text(), shown);
    for (int team : {1, 2, 4})
        QCOMPARE(label(window, team, "status")->text(), QStringLiteral("ждём телефон"));
}

QTEST_MAIN(JoinWindowTest)
#include "tst_join_window.moc"
