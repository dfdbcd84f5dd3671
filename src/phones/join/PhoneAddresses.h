#pragma once

#include <QHostAddress>
#include <QList>

// The machine's addresses a phone on the room's network may reach the program at, in the order
// the join window shows them. Only IPv4 addresses count (what people read off a screen and type),
// without loopback, link-local (169.254.x.x: no router hands those out) and repeats. The address
// on the default route comes first, as the one the room's Wi-Fi most likely sees; the others keep
// their order.
QList<QHostAddress> orderPhoneAddresses(const QList<QHostAddress>& addresses,
                                        const QHostAddress& defaultRoute);

// The IPv4 addresses of the machine's interfaces that are up, running and no loopback.
QList<QHostAddress> interfaceAddresses();

// The machine's own address on its default route, or a null address without one. Asks the system
// which address it would send from to a public address: connecting a UDP socket only chooses the
// route, it sends nothing. This works alike on every system, where reading the routing table
// (/proc/net/route) is Linux's own and still leaves the interface's address to find.
QHostAddress defaultRouteAddress();

// The machine's addresses in the join window's order; loopback alone when it has no other, so
// that the page can at least be opened on the machine itself.
QList<QHostAddress> phoneAddresses();
