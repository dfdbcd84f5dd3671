/*
 * Turns a request path into a response body and its type, from bundled resources or from picture
 * bytes held in memory.
 */
#include "phones/server/PageRoutes.h"

#include "phones/session/TeamKeys.h"

#include <QFile>
#include <QRegularExpression>

namespace phones {
namespace {

std::optional<PageResponse> resource(const char* name, const char* contentType) {
    // A resource that cannot be opened gives the same nullopt as an unknown path.
    QFile file(QStringLiteral(":/phones/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PageResponse{file.readAll(), contentType};
}

} // namespace

std::optional<PageResponse> pageFor(const QString& path,
                                    const std::array<QByteArray, TeamCount>& pictures) {
    // A token is base64url; anything else after /t/ is no address the program gave out.
    static const QRegularExpression tokenPage(QStringLiteral("^/t/[A-Za-z0-9_-]{1,64}$"));
    // The token is checked for its form only; a well-formed one gets the page whichever team it
    // names.
    if (path == QLatin1String("/") || tokenPage.match(path).hasMatch())
        return resource("phone.html", "text/html; charset=utf-8");
    if (path == QLatin1String("/phone.css"))
        return resource("phone.css", "text/css; charset=utf-8");
    if (path == QLatin1String("/phone.js"))
        return resource("phone.js", "application/javascript; charset=utf-8");
    // Teams count from 1 in the path and from 0 in the array: /pic/2.png is pictures[1].
    for (int team = 1; team <= TeamCount; ++team)
        if (path == QStringLiteral("/pic/%1.png").arg(team) && !pictures[team - 1].isEmpty())
            return PageResponse{pictures[team - 1], "image/png"};
    return std::nullopt;
}

} // namespace phones
