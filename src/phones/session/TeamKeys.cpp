/*
 * Draws a random token and a random code for each team and turns either one back into a team
 * number. generate fills both arrays and hands them to the constructor, and the lookups then scan
 * them in team order. The arrays count from 0 while callers count teams from 1, and 0 means no
 * match.
 */
#include "phones/session/TeamKeys.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace phones {
namespace {

QString randomToken() {
    std::array<quint32, TeamKeys::TokenBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), TeamKeys::TokenBytes);
    // Sixteen bytes make 22 characters without padding, all of which may stand in a URL unescaped.
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomCode() {
    QString code;
    for (int i = 0; i < TeamKeys::CodeLength; ++i)
        code.append(TeamKeys::CodeAlphabet.at(
            QRandomGenerator::system()->bounded(static_cast<int>(TeamKeys::CodeAlphabet.size()))));
    return code;
}

} // namespace

TeamKeys TeamKeys::generate() {
    std::array<QString, TeamCount> tokens;
    std::array<QString, TeamCount> codes;
    for (int team = 0; team < TeamCount; ++team) {
        tokens[team] = randomToken();
        // Only the earlier teams' codes are searched: a range that took in the slot just filled
        // would always match, and the loop would not end.
        do
            codes[team] = randomCode();
        while (std::find(codes.begin(), codes.begin() + team, codes[team]) != codes.begin() + team);
    }
    return TeamKeys(tokens, codes);
}

TeamKeys::TeamKeys(const std::array<QString, TeamCount>& tokens,
                   const std::array<QString, TeamCount>& codes)
    : tokens_(tokens), codes_(codes) {}

QString TeamKeys::token(int team) const {
    return tokens_.at(team - 1);
}

QString TeamKeys::code(int team) const {
    return codes_.at(team - 1);
}

int TeamKeys::teamByToken(QStringView token) const {
    // An empty stored token matches nothing, so an empty argument gives 0.
    for (int team = 0; team < TeamCount; ++team)
        if (!tokens_[team].isEmpty() && token == tokens_[team])
            return team + 1;
    return 0;
}

int TeamKeys::teamByCode(QStringView typed) const {
    QString normalized;
    // Typed "ac d 347" becomes "ACD347", since the alphabet has capitals only.
    for (const QChar c : typed)
        if (!c.isSpace())
            normalized.append(c.toUpper());
    for (int team = 0; team < TeamCount; ++team)
        if (!codes_[team].isEmpty() && normalized == codes_[team])
            return team + 1;
    return 0;
}

} // namespace phones
