#pragma once

#include "game/state/TeamCount.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace phones {

// What a refused message is told. Every refusal changes nothing.
namespace reasons {
inline const QString badMessage = QStringLiteral("неверное сообщение");
inline const QString tooLong = QStringLiteral("сообщение слишком длинное");
inline const QString answerRange = QStringLiteral("ответ должен быть от 1 до 4");
inline const QString wrongCode = QStringLiteral("неверный код");
inline const QString wrongLink =
    QStringLiteral("неверная ссылка: отсканируйте код команды ещё раз");
inline const QString tooManyAttempts = QStringLiteral("слишком много попыток, подождите минуту");
inline const QString notJoined = QStringLiteral("сначала подключите команду");
inline const QString noQuestion = QStringLiteral("вопрос ещё не открыт");
inline const QString questionClosed = QStringLiteral("этот вопрос уже закрыт");
inline const QString alreadyAccepted = QStringLiteral("ответ уже принят");
inline const QString tooManyMessages = QStringLiteral("слишком много сообщений");
inline const QString binaryFrame = QStringLiteral("принимаются только текстовые сообщения");
inline const QString tooManyPhones = QStringLiteral("слишком много подключений");
} // namespace reasons

// The question open now, as the phones are shown it.
struct PhoneQuestion {
    int serial = 0;
    int number = 0;
    QString topic;
    int cost = 0;
    // The question itself, when the host shows it on the phones: its text as HTML that a page may
    // show as it stands, and its picture's address on the program's server. Empty when not shown.
    QString text;
    QString picture;
};

// The program's messages to a phone, as compact JSON text.
QByteArray joinedReply(int team, const QString& color);
// "chosen" is the team's answer held for the question (0: none yet).
QByteArray stateReply(const std::optional<PhoneQuestion>& question, int chosen, bool accepted);
QByteArray resultReply(int serial, bool right, int moves, const std::array<int, TeamCount>& cells);
QByteArray cellsReply(const std::array<int, TeamCount>& cells);
QByteArray refusedReply(const QString& reason);
QByteArray replacedReply();

} // namespace phones
