/*
 * Checks generated team keys, key lookup, the hold after wrong codes and the per-second frame
 * limit, with no network or event loop. Times are handed in as plain durations, so cases that span
 * a minute finish at once and give the same result on each run. The two table-driven tests take
 * their rows from the slot of the same name ending in _data, which Qt Test calls first, and QTEST
 * compares a result with the column it names.
 */
#include "phones/session/CodeAttempts.h"
#include "phones/session/FrameRate.h"
#include "phones/session/TeamKeys.h"

#include <QSet>
#include <QTest>

using namespace phones;
using namespace std::chrono_literals;

class TestPhoneSession : public QObject {
    Q_OBJECT
private slots:
    void generatedKeysAreStrongAndDistinct();
    void findsTeamsOnlyByWholeKeys_data();
    void findsTeamsOnlyByWholeKeys();
    void codeAttemptsWaitAfterFiveWrong_data();
    void codeAttemptsWaitAfterFiveWrong();
    void frameRateRefusesThenCloses();
};

void TestPhoneSession::generatedKeysAreStrongAndDistinct() {
    // Tokens carry 128 random bits as base64url; codes are six letters of the look-alike-free
    // alphabet.
    const TeamKeys keys = TeamKeys::generate();
    QSet<QString> tokens;
    QSet<QString> codes;
    for (int team = 1; team <= TeamCount; ++team) {
        const QString token = keys.token(team);
        // 128 bits at 6 bits a character make 21.3, so 22 characters once rounded up and left
        // without padding.
        QCOMPARE(token.size(), 22);
        // With the abort flag a character outside the base64url alphabet gives an empty result and
        // fails the size check; without it Qt would skip such characters.
        QCOMPARE(
            QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding |
                                                         QByteArray::AbortOnBase64DecodingErrors)
                .size(),
            TeamKeys::TokenBytes);
        const QString code = keys.code(team);
        QCOMPARE(code.size(), TeamKeys::CodeLength);
        for (const QChar c : code)
            QVERIFY(QString(TeamKeys::CodeAlphabet).contains(c));
        tokens.insert(token);
        codes.insert(code);
    }
    // A set drops duplicates, so it reaches TeamCount only when no two teams share a token or a
    // code.
    QCOMPARE(tokens.size(), TeamCount);
    QCOMPARE(codes.size(), TeamCount);
}

void TestPhoneSession::findsTeamsOnlyByWholeKeys_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("byToken");
    QTest::addColumn<int>("byCode");
    // Expected values are team numbers counted from 1 in the order of the key lists; 0 means that
    // no team matches.
    QTest::newRow("team 2") << "tokenTwo"
                            << "ACDEF3" << 2 << 2;
    QTest::newRow("code in lower case with spaces") << ""
                                                    << " acd ef3 " << 0 << 2;
    QTest::newRow("prefix of a key") << "tokenT"
                                     << "ACDEF" << 0 << 0;
    QTest::newRow("key with more after it") << "tokenTwoX"
                                            << "ACDEF33" << 0 << 0;
    QTest::newRow("token case matters") << "TOKENTWO"
                                        << "" << 0 << 0;
    QTest::newRow("empty") << ""
                           << "" << 0 << 0;
}

void TestPhoneSession::findsTeamsOnlyByWholeKeys() {
    // A token or code finds its team only when it matches whole; a code ignores case and spaces.
    QFETCH(QString, token);
    QFETCH(QString, code);
    const TeamKeys keys({"tokenOne", "tokenTwo", "tokenThree", "tokenFour"},
                        {"HJKMNP", "ACDEF3", "RTUVWX", "Y34799"});
    QTEST(keys.teamByToken(token), "byToken");
    QTEST(keys.teamByCode(code), "byCode");
}

void TestPhoneSession::codeAttemptsWaitAfterFiveWrong_data() {
    QTest::addColumn<QList<int>>("wrongAtSeconds");
    QTest::addColumn<int>("askAtSecond");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("four wrong") << QList<int>{0, 1, 2, 3} << 4 << true;
    QTest::newRow("five wrong in a minute") << QList<int>{0, 1, 2, 3, 4} << 5 << false;
    QTest::newRow("still waiting") << QList<int>{0, 1, 2, 3, 4} << 63 << false;
    // The minute runs from the last wrong code, not the first: 4 + 60 = 64 is the first second
    // allowed again, and 63 is still held.
    QTest::newRow("a minute after the last") << QList<int>{0, 1, 2, 3, 4} << 64 << true;
    // By second 61 the attempt at 0 is more than a minute old, which leaves 20, 40, 55 and 61:
    // four, one short of a hold.
    QTest::newRow("five spread over more than a minute")
        << QList<int>{0, 20, 40, 55, 61} << 62 << true;
}

void TestPhoneSession::codeAttemptsWaitAfterFiveWrong() {
    // Five wrong codes from one address within a minute make it wait a minute; others are not held.
    QFETCH(QList<int>, wrongAtSeconds);
    QFETCH(int, askAtSecond);
    CodeAttempts attempts;
    for (const int second : wrongAtSeconds)
        attempts.recordWrong(QStringLiteral("10.0.0.5"), std::chrono::seconds(second));
    QTEST(attempts.allowed(QStringLiteral("10.0.0.5"), std::chrono::seconds(askAtSecond)),
          "allowed");
    QVERIFY(attempts.allowed(QStringLiteral("10.0.0.6"), std::chrono::seconds(askAtSecond)));
}

void TestPhoneSession::frameRateRefusesThenCloses() {
    // Past the rate a connection's frames are refused, past twice the rate it is closed; a new
    // second starts over.
    FrameRate rate(3);
    QList<FrameRate::Verdict> verdicts;
    for (int i = 0; i < 7; ++i)
        verdicts << rate.frame(100ms);
    using V = FrameRate::Verdict;
    // With a rate of 3, frames 1 to 3 are taken, 4 to 6 refused, and the 7th passes 2 * 3 and
    // closes.
    QCOMPARE(verdicts,
             (QList<V>{V::Take, V::Take, V::Take, V::Refuse, V::Refuse, V::Refuse, V::Close}));
    // A full second after the first frame the count starts again, even though the last verdict was
    // Close.
    QCOMPARE(rate.frame(1100ms), V::Take);
}

QTEST_APPLESS_MAIN(TestPhoneSession)
#include "tst_phone_session.moc"
