#include "phones/join/PhoneAddresses.h"

#include <QNetworkInterface>
#include <QUdpSocket>

namespace {

bool reachableFromRoom(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
           !address.isLinkLocal();
}

// A public address, which no local network holds, so the system routes it by the default route.
// It is never contacted: connecting a UDP socket sends nothing.
const QHostAddress OutsideAddress(QStringLiteral("8.8.8.8"));
constexpr quint16 OutsidePort = 53;

} // namespace

QList<QHostAddress> orderPhoneAddresses(const QList<QHostAddress>& addresses,
                                        const QHostAddress& defaultRoute) {
    QList<QHostAddress> ordered;
    for (const QHostAddress& address : addresses)
        if (reachableFromRoom(address) && !ordered.contains(address))
            ordered.append(address);
    const qsizetype onRoute = ordered.indexOf(defaultRoute);
    if (onRoute > 0)
        ordered.move(onRoute, 0);
    return ordered;
}

QList<QHostAddress> interfaceAddresses() {
    QList<QHostAddress> addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(entry.ip());
    }
    return addresses;
}

QHostAddress defaultRouteAddress() {
    QUdpSocket probe;
    probe.connectToHost(OutsideAddress, OutsidePort);
    // A UDP connect finishes at once, or fails at once when no route leads out.
    if (probe.state() != QAbstractSocket::ConnectedState && !probe.waitForConnected(0))
        return {};
    return probe.localAddress();
}

QList<QHostAddress> phoneAddresses() {
    QList<QHostAddress> addresses =
        orderPhoneAddresses(interfaceAddresses(), defaultRouteAddress());
    if (addresses.isEmpty())
        addresses.append(QHostAddress(QHostAddress::LocalHost));
    return addresses;
}
