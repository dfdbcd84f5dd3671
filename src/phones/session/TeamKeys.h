#pragma once

#include "phones/protocol/PhoneReply.h"

#include <QString>
#include <QStringView>

#include <array>

namespace phones {

// Each run's keys of the four teams: a token for the QR code's address and a short code to type.
class TeamKeys {
public:
    // 128 bits: no one in the room guesses a token, however many tries the server allowed.
    static constexpr int TokenBytes = 16;
    static constexpr int CodeLength = 6;
    // No letters or digits that read alike on a projector (0/O, 1/I/L, 2/Z, 5/S, 6/G, 8/B).
    static constexpr QLatin1StringView CodeAlphabet{"ACDEFHJKMNPRTUVWXY3479"};

    // New keys from the system's random source; the four codes differ from each other.
    static TeamKeys generate();
    TeamKeys(const std::array<QString, TeamCount>& tokens,
             const std::array<QString, TeamCount>& codes);

    // Team numbers run 1..4.
    QString token(int team) const;
    QString code(int team) const;
    // The team whose token is exactly this, or 0.
    int teamByToken(QStringView token) const;
    // The team whose code this is, with case and spaces ignored, or 0.
    int teamByCode(QStringView typed) const;

private:
    std::array<QString, TeamCount> tokens_;
    std::array<QString, TeamCount> codes_;
};

} // namespace phones
