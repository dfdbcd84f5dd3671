#pragma once

#include <QByteArrayView>
#include <QString>

#include <variant>

namespace phones {

// A frame larger than this is no message of the page's: the longest it sends, a join with a
// token, takes under 64 bytes, so the limit leaves room without letting a phone make the program
// parse kilobytes per frame.
inline constexpr qsizetype MaxFrameBytes = 256;
// A token or a typed code longer than this cannot match any team, so it is refused unread.
inline constexpr qsizetype MaxKeyLength = 64;

// {"join":"<token>"}: the page opened from a team's QR code.
struct JoinByToken {
    QString token;
};
// {"code":"ABC123"}: a code typed at the bare address, as typed (TeamKeys normalizes it).
struct JoinByCode {
    QString code;
};
// {"answer":N,"question":Q}: N in 1..4, Q the serial of the question the phone answers.
struct AnswerOffer {
    int answer = 0;
    int question = 0;
};
// Anything else: the reason the phone is told; nothing changes.
struct Refusal {
    QString reason;
};

using PhoneMessage = std::variant<JoinByToken, JoinByCode, AnswerOffer, Refusal>;

// Reads one text frame. Accepts only a JSON object of exactly one of the three shapes above,
// with integers where numbers stand (no fractions, no exponents past int's range). Qt's JSON
// parser keeps the last of duplicate keys without telling, so a duplicate is judged by its last
// value, which is checked like any other.
PhoneMessage parsePhoneMessage(QByteArrayView frame);

} // namespace phones
