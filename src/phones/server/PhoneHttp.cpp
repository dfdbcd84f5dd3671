/*
 * Answers requests under Qt HttpServer: each is reported to the guard, then ends as a 404, a
 * decision on a WebSocket upgrade, or a page from pageFor.
 */
#include "phones/server/PhoneHttp.h"

#include "phones/server/GuardedTcpServer.h"
#include "phones/server/PageRoutes.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace phones {

PhoneHttp::PhoneHttp(const std::array<QByteArray, TeamCount>& pictures, QObject* parent)
    : QAbstractHttpServer(parent), pictures_(pictures) {}

bool PhoneHttp::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Stands before every return, so a request that ends in a 404 restarts the connection's
    // time-out too.
    if (guard_)
        guard_->requestServed(socket);
    if (request.method() != QHttpServerRequest::Method::Get) {
        missingHandler(request, socket);
        return true;
    }
    // Qt HttpServer hands an upgrade to its WebSocket server only when this accepts it.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return request.url().path() == QLatin1String("/socket") &&
               origins_.contains(QString::fromUtf8(request.value("origin")));
    // FullyEncoded leaves escapes as they are, so a %2F does not become a slash before pageFor
    // compares the path.
    const auto page = pageFor(request.url().path(QUrl::FullyEncoded), pictures_);
    if (!page) {
        missingHandler(request, socket);
        return true;
    }
    makeResponder(request, socket).write(page->body, page->contentType);
    return true;
}

void PhoneHttp::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace phones
