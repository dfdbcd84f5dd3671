/*
 * Turns one text frame from a phone into a typed message, or into a refusal carrying the reason to
 * send back. The size limit is checked before the JSON is parsed, then the object's exact set of
 * keys picks the helper that checks the values. Bad input comes back as a Refusal value, and no
 * state is kept between frames.
 */
#include "phones/protocol/PhoneMessage.h"

#include "phones/protocol/PhoneReply.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cmath>
#include <optional>

namespace phones {
namespace {

// A JSON number that is a whole number within [low, INT_MAX]; fractions, infinities and anything
// past int's range are no integer of the protocol.
std::optional<int> integerIn(const QJsonValue& value, int low) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range test must come before the cast, since converting a double outside int's range is
    // undefined. For example, 2.5 fails because its floor is 2, while 3.0 passes as 3.
    if (!std::isfinite(number) || number != std::floor(number) || number < low || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

PhoneMessage keyMessage(const QJsonValue& value, bool isToken) {
    if (!value.isString())
        return Refusal{reasons::badMessage};
    const QString key = value.toString();
    if (key.isEmpty() || key.size() > MaxKeyLength)
        return Refusal{isToken ? reasons::wrongLink : reasons::wrongCode};
    if (isToken)
        return JoinByToken{key};
    return JoinByCode{key};
}

PhoneMessage answerMessage(const QJsonObject& object) {
    const auto question = integerIn(object.value(QLatin1String("question")), 0);
    if (!question)
        return Refusal{reasons::badMessage};
    // The full int range is let through here so that a whole number such as 7 is refused as out of
    // range, while 2.5 or a string is refused as a bad message.
    const auto answer = integerIn(object.value(QLatin1String("answer")), INT_MIN);
    if (!answer)
        return Refusal{reasons::badMessage};
    if (*answer < 1 || *answer > 4)
        return Refusal{reasons::answerRange};
    return AnswerOffer{*answer, *question};
}

} // namespace

PhoneMessage parsePhoneMessage(QByteArrayView frame) {
    if (frame.size() > MaxFrameBytes)
        return Refusal{reasons::tooLong};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(frame.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Refusal{reasons::badMessage};
    const QJsonObject object = document.object();
    // The size test makes the key the only one, so an object holding both join and code matches no
    // shape and is refused.
    if (object.size() == 1 && object.contains(QLatin1String("join")))
        return keyMessage(object.value(QLatin1String("join")), true);
    if (object.size() == 1 && object.contains(QLatin1String("code")))
        return keyMessage(object.value(QLatin1String("code")), false);
    if (object.size() == 2 && object.contains(QLatin1String("answer")) &&
        object.contains(QLatin1String("question")))
        return answerMessage(object);
    return Refusal{reasons::badMessage};
}

} // namespace phones
