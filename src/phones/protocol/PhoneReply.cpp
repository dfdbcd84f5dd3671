/*
 * Builds the JSON texts the program sends to a phone. Each function fills one object whose "type"
 * names the kind of message, and all of them go through one compact serializer. The functions keep
 * no state and check no values, so the caller answers for ranges such as the team number.
 */
#include "phones/protocol/PhoneReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace phones {
namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonArray cellArray(const std::array<int, TeamCount>& cells) {
    QJsonArray array;
    for (const int count : cells)
        array.append(count);
    return array;
}

} // namespace

QByteArray joinedReply(int team, const QString& color) {
    return compact({{"type", "joined"},
                    {"team", team},
                    {"color", color},
                    {"picture", QStringLiteral("/pic/%1.png").arg(team)}});
}

QByteArray stateReply(const std::optional<PhoneQuestion>& question, int chosen, bool accepted) {
    // With no question open, the serial, the chosen answer and the accepted flag are left out
    // altogether, whatever the caller passed for them.
    if (!question)
        return compact({{"type", "state"}, {"question", QJsonValue::Null}});
    QJsonObject shown{{"serial", question->serial},
                      {"number", question->number},
                      {"topic", question->topic},
                      {"cost", question->cost}};
    // An empty text or picture leaves its key out instead of sending an empty string, so the
    // reader of the message must treat both keys as optional.
    if (!question->text.isEmpty())
        shown.insert(QLatin1String("text"), question->text);
    if (!question->picture.isEmpty())
        shown.insert(QLatin1String("picture"), question->picture);
    return compact(
        {{"type", "state"}, {"question", shown}, {"chosen", chosen}, {"accepted", accepted}});
}

QByteArray resultReply(int serial, bool right, int moves, const std::array<int, TeamCount>& cells) {
    return compact({{"type", "result"},
                    {"serial", serial},
                    {"right", right},
                    {"moves", moves},
                    {"cells", cellArray(cells)}});
}

QByteArray cellsReply(const std::array<int, TeamCount>& cells) {
    return compact({{"type", "cells"}, {"cells", cellArray(cells)}});
}

QByteArray refusedReply(const QString& reason) {
    return compact({{"type", "refused"}, {"reason", reason}});
}

QByteArray replacedReply() {
    return compact({{"type", "replaced"}});
}

} // namespace phones
