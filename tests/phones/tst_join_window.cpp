#include "game/board/Teams.h"
#include "phones/join/AddressLabel.h"
#include "phones/join/JoinWindow.h"
#include "phones/join/QrView.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The join window on the offscreen platform's two screens: a laptop's of 1366 × 768 and, right of
// it, a projector's of 1024 × 768.
namespace {

const QList<QHostAddress> Addresses = {QHostAddress(QStringLiteral("192.168.1.20")),
                                       QHostAddress(QStringLiteral("10.0.0.5"))};
constexpr quint16 Port = 8765;
// A code this large reads from the back of a classroom off a projector.
constexpr int ScannableSide = 200;

QString tokenOf(int team) {
    // As long as a real token: 128 bits in base64url.
    return QStringLiteral("tok%1en-_abcdefghijKLMNOP").arg(team);
}

std::array<JoinTeam, TeamCount> teams() {
    std::array<JoinTeam, TeamCount> teams;
    for (int team = 1; team <= TeamCount; ++team)
        teams.at(std::size_t(team - 1)) = {tokenOf(team), QStringLiteral("ACD%1FH").arg(team),
                                           QImage()};
    return teams;
}

QString addressOf(int team) {
    return teamPageAddress(Addresses.first(), Port, tokenOf(team));
}

QFrame* panel(const JoinWindow& window, int team) {
    return window.findChild<QFrame*>(QStringLiteral("team%1").arg(team));
}

template <typename Part = QLabel> Part* part(const JoinWindow& window, int team, const char* name) {
    return panel(window, team)->findChild<Part*>(QLatin1String(name));
}

QScreen* screenOfSize(const QSize& size) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return nullptr;
}

// Where a widget lies in its window.
QRect placeInWindow(const QWidget& widget) {
    return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

QString zbarimg() {
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

// The texts of the QR codes a phone's camera reads in an image, in sorted order.
QStringList readCodes(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.png"));
    if (!dir.isValid() || !image.save(file))
        qFatal("cannot save the image whose codes are read");
    QProcess reader;
    reader.start(zbarimg(), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!reader.waitForFinished(-1))
        qFatal("zbarimg did not finish");
    QStringList codes =
        QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

QStringList everyAddress() {
    QStringList addresses;
    for (int team = 1; team <= TeamCount; ++team)
        addresses.append(addressOf(team));
    addresses.sort();
    return addresses;
}

// The visible parts of a window that reach past any of its edges.
QStringList pastTheEdge(const QWidget& window) {
    QStringList past;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisible() && !window.rect().contains(placeInWindow(*child)))
            past.append(QStringLiteral("%1 %2").arg(
                QString::fromLatin1(child->metaObject()->className()), child->objectName()));
    return past;
}

void eachTeam() {
    QTest::addColumn<int>("team");
    for (int team = 1; team <= TeamCount; ++team)
        QTest::newRow(qPrintable(QStringLiteral("team %1").arg(team))) << team;
}

void eachScreen() {
    QTest::addColumn<QSize>("screenSize");
    QTest::newRow("laptop 1366 × 768") << QSize(1366, 768);
    QTest::newRow("projector 1024 × 768") << QSize(1024, 768);
}

} // namespace

class JoinWindowTest : public QObject {
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase();
    void panels_data() { eachTeam(); }
    void panels();
    void qrCode_data() { eachTeam(); }
    void qrCode();
    void qrShownWhole_data() { eachScreen(); }
    void qrShownWhole();
    void codesReadOffTheScreen_data() { eachScreen(); }
    void codesReadOffTheScreen();
    void codesFollowTheWindowsSize_data();
    void codesFollowTheWindowsSize();
    void connection_data();
    void connection();
};

void JoinWindowTest::initMain() {
    // The offscreen platform's screens, which the window fits itself into.
    static QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": 1366, "
                     "\"height\": 768, \"logicalDpi\": 96, \"logicalBaseDpi\": 96}, "
                     "{\"name\": \"projector\", \"x\": 1366, \"y\": 0, \"width\": 1024, "
                     "\"height\": 768, \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}") < 0)
        qFatal("cannot write the screens' configuration");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

void JoinWindowTest::initTestCase() {
    // The codes are read back as a phone's camera reads them, by zbarimg.
    QVERIFY2(!zbarimg().isEmpty(), "zbarimg (zbar-tools) is needed to read the QR codes back");
}

void JoinWindowTest::panels() {
    // Each team finds its own panel by its colour, number and code, with its address first large.
    QFETCH(int, team);
    const JoinWindow window(teams(), Addresses, Port);
    QCOMPARE(window.windowTitle(), QStringLiteral("Подключение команд"));
    QVERIFY(panel(window, team));
    QCOMPARE(panel(window, team)->palette().color(QPalette::Window), teamLook(team).color);
    QCOMPARE(part(window, team, "title")->text(), QStringLiteral("Команда %1").arg(team));
    QCOMPARE(part(window, team, "code")->text(), QStringLiteral("Код: ACD%1FH").arg(team));
    QCOMPARE(part<AddressLabel>(window, team, "address")->text(),
             QStringLiteral("http://192.168.1.20:8765/t/") + tokenOf(team));
    QCOMPARE(part(window, team, "otherAddresses")->text(),
             QStringLiteral("http://10.0.0.5:8765/t/") + tokenOf(team));
    QCOMPARE(part(window, team, "status")->text(), QStringLiteral("ждём телефон"));
}

void JoinWindowTest::qrCode() {
    // A phone's camera reads the address shown under a team's QR code off the code, even at the
    // least size the window lets the code shrink to.
    QFETCH(int, team);
    const JoinWindow window(teams(), Addresses, Port);
    auto* qr = part<QrView>(window, team, "qr");
    qr->resize(qr->minimumSizeHint());
    QCOMPARE(readCodes(qr->grab().toImage()),
             QStringList{part<AddressLabel>(window, team, "address")->text()});
}

void JoinWindowTest::qrShownWhole() {
    // Shown as the program shows it, the window lays nothing out past its edges, and gives each
    // QR code room to be whole, of whole-pixel modules, large enough to scan from across a room
    // and clear of its address, which has every line it wraps into.
    QFETCH(QSize, screenSize);
    QScreen* screen = screenOfSize(screenSize);
    QVERIFY(screen);
    JoinWindow window(teams(), Addresses, Port);
    window.showOn(*screen);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList past = pastTheEdge(window);
    QVERIFY2(past.isEmpty(), qPrintable(past.join(u'\n')));
    for (int team = 1; team <= TeamCount; ++team) {
        const auto* qr = part<QrView>(window, team, "qr");
        const QRect code = qr->codeRect();
        QVERIFY2(qr->rect().contains(code) && code.width() >= ScannableSide,
                 qPrintable(QStringLiteral("team %1: %2 × %3 in %4 × %5")
                                .arg(team)
                                .arg(code.width())
                                .arg(code.height())
                                .arg(qr->width())
                                .arg(qr->height())));
        QCOMPARE(code.width() % qr->modules(), 0);
        const auto* address = part<AddressLabel>(window, team, "address");
        QVERIFY(address->height() >= address->heightForWidth(address->width()));
        QVERIFY(qr->geometry().bottom() < address->geometry().top());
    }
}

void JoinWindowTest::codesReadOffTheScreen() {
    // Shown as the program shows it, the window lies within the screen's free area, frame and
    // all, and a phone reads every team's address off one picture of it.
    QFETCH(QSize, screenSize);
    QScreen* screen = screenOfSize(screenSize);
    QVERIFY(screen);
    JoinWindow window(teams(), Addresses, Port);
    window.showOn(*screen);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY2(screen->availableGeometry().contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 × %2 at %3, %4")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())));
    const QImage shown = screen->grabWindow(window.winId()).toImage();
    QCOMPARE(shown.size(), window.size());
    QCOMPARE(readCodes(shown), everyAddress());
}

void JoinWindowTest::codesFollowTheWindowsSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller") << QSize(900, 600);
    QTest::newRow("larger") << QSize(1300, 760);
}

void JoinWindowTest::codesFollowTheWindowsSize() {
    // The host may resize the window: its QR codes shrink and grow with it, whole and readable.
    QFETCH(QSize, size);
    JoinWindow window(teams(), Addresses, Port);
    window.showOn(*screenOfSize({1024, 768}));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize fittedSize = window.size();
    const int fitted = part<QrView>(window, 1, "qr")->codeRect().width();
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
    const int resized = part<QrView>(window, 1, "qr")->codeRect().width();
    QVERIFY2(size.width() < fittedSize.width() ? resized < fitted : resized > fitted,
             qPrintable(QStringLiteral("%1 after %2").arg(resized).arg(fitted)));
    QCOMPARE(readCodes(window.grab().toImage()), everyAddress());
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
    QCOMPARE(part(window, 3, "status")->text(), shown);
    for (int team : {1, 2, 4})
        QCOMPARE(part(window, team, "status")->text(), QStringLiteral("ждём телефон"));
}

QTEST_MAIN(JoinWindowTest)
#include "tst_join_window.moc"
