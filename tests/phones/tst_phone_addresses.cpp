/*
 * Checks which of a machine's addresses orderPhoneAddresses keeps and in what order. Each row
 * gives the machine's addresses, the default route's address and the expected list, and order()
 * turns the texts into QHostAddress before comparing.
 */
#include "phones/join/PhoneAddresses.h"

#include <QTest>

namespace {

// Keeps order and duplicates, which the rows depend on.
QList<QHostAddress> addresses(const QStringList& texts) {
    QList<QHostAddress> list;
    for (const QString& text : texts)
        list.append(QHostAddress(text));
    return list;
}

} // namespace

class PhoneAddressesTest : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
};

void PhoneAddressesTest::order_data() {
    QTest::addColumn<QStringList>("machine");
    QTest::addColumn<QString>("defaultRoute");
    QTest::addColumn<QStringList>("shown");
    // Only the route's address moves, from third to first; the other two keep their order.
    QTest::newRow("the default route's address comes first")
        << QStringList{"10.0.0.5", "172.17.0.1", "192.168.1.20"} << "192.168.1.20"
        << QStringList{"192.168.1.20", "10.0.0.5", "172.17.0.1"};
    QTest::newRow("already first stays first")
        << QStringList{"192.168.1.20", "10.0.0.5"} << "192.168.1.20"
        << QStringList{"192.168.1.20", "10.0.0.5"};
    QTest::newRow("without a default route the order stays")
        << QStringList{"10.0.0.5", "192.168.1.20"} << QString()
        << QStringList{"10.0.0.5", "192.168.1.20"};
    QTest::newRow("a default route through no listed address changes nothing")
        << QStringList{"10.0.0.5", "192.168.1.20"} << "10.8.0.2"
        << QStringList{"10.0.0.5", "192.168.1.20"};
    // Being the default route does not save a loopback address from being dropped.
    QTest::newRow("loopback is left out")
        << QStringList{"127.0.0.1", "192.168.1.20"} << "127.0.0.1" << QStringList{"192.168.1.20"};
    QTest::newRow("link-local is left out")
        << QStringList{"169.254.10.3", "192.168.1.20"} << QString() << QStringList{"192.168.1.20"};
    // The route here is a listed address, yet it is dropped as IPv6 and not put first.
    QTest::newRow("IPv6 is left out") << QStringList{"fe80::1", "2001:db8::7", "192.168.1.20"}
                                      << "2001:db8::7" << QStringList{"192.168.1.20"};
    // The first occurrence keeps its place and the later one goes.
    QTest::newRow("an address on two interfaces is shown once")
        << QStringList{"10.0.0.5", "192.168.1.20", "10.0.0.5"} << QString()
        << QStringList{"10.0.0.5", "192.168.1.20"};
    QTest::newRow("no address gives none") << QStringList{} << QString() << QStringList{};
}

void PhoneAddressesTest::order() {
    // Phones see the IPv4 addresses a room's network can reach, the default route's first.
    QFETCH(QStringList, machine);
    QFETCH(QString, defaultRoute);
    QFETCH(QStringList, shown);
    // An empty text stands for no default route and becomes a null address.
    const QHostAddress route = defaultRoute.isEmpty() ? QHostAddress() : QHostAddress(defaultRoute);
    // Comparing whole lists makes a wrong order, an extra address or a missing one fail alike.
    QCOMPARE(orderPhoneAddresses(addresses(machine), route), addresses(shown));
}

// Only address values are handled, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(PhoneAddressesTest)
#include "tst_phone_addresses.moc"
