/*
 * Checks both directions of the talk between a phone and the program, byte for byte. Raw frames go
 * through parsePhoneMessage, and describe flattens the resulting variant into one line, so a
 * single string comparison covers both the alternative chosen and the values in it. The replies
 * are built by the protocol's functions and compared with literal JSON. The tests share no state
 * and may run in either order.
 */
#include "phones/protocol/PhoneMessage.h"
#include "phones/protocol/PhoneReply.h"

#include <QTest>

using namespace phones;

Q_DECLARE_METATYPE(PhoneMessage)

namespace {

// get_if gives null when the variant holds another alternative, so the branches are tried in turn.
// The prefix names the alternative: a token mistaken for a code changes the line even when its
// value is right.
QString describe(const PhoneMessage& message) {
    if (const auto* m = std::get_if<JoinByToken>(&message))
        return QStringLiteral("join ") + m->token;
    if (const auto* m = std::get_if<JoinByCode>(&message))
        return QStringLiteral("code ") + m->code;
    if (const auto* m = std::get_if<AnswerOffer>(&message))
        return QStringLiteral("answer %1 to %2").arg(m->answer).arg(m->question);
    // std::get throws if the message is not a Refusal, so an alternative added to the variant
    // needs its own branch above this line.
    return QStringLiteral("refused: ") + std::get<Refusal>(message).reason;
}

} // namespace

class TestPhoneMessage : public QObject {
    Q_OBJECT
private slots:
    void parsesOnlyTheThreeShapes_data();
    void parsesOnlyTheThreeShapes();
    void repliesAreCompactJson();
};

void TestPhoneMessage::parsesOnlyTheThreeShapes_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("expected");
    // Both strings begin with the prefix describe puts before a reason, so a row fails when a
    // frame is refused for the wrong reason, not just when it is accepted.
    const QString bad = QStringLiteral("refused: ") + reasons::badMessage;
    const QString range = QStringLiteral("refused: ") + reasons::answerRange;

    // Qt Test stores a char literal as a QString, which is what lets it fill the QString column.
    QTest::newRow("join by token") << QByteArray(R"({"join":"abc_DEF-123"})") << "join abc_DEF-123";
    QTest::newRow("join by code") << QByteArray(R"({"code":"ack 379"})") << "code ack 379";
    QTest::newRow("answer") << QByteArray(R"({"answer":3,"question":7})") << "answer 3 to 7";
    // Key order and white space do not matter, and 0 is a valid serial.
    QTest::newRow("answer, spaces")
        << QByteArray(" { \"question\" : 0 , \"answer\" : 4 } ") << "answer 4 to 0";
    QTest::newRow("no token") << QByteArray(R"({"join":""})")
                              << QStringLiteral("refused: ") + reasons::wrongLink;
    // A string of 65 characters has the right shape but cannot be a token, hence wrongLink; a
    // number in its place breaks the shape itself, hence badMessage.
    QTest::newRow("token too long") << QByteArray("{\"join\":\"" + QByteArray(65, 'a') + "\"}")
                                    << QStringLiteral("refused: ") + reasons::wrongLink;
    QTest::newRow("token a number") << QByteArray(R"({"join":12})") << bad;
    QTest::newRow("empty code") << QByteArray(R"({"code":""})")
                                << QStringLiteral("refused: ") + reasons::wrongCode;
    // Whole numbers just outside the allowed answers get their own reason: 4 is accepted above, 5
    // is not.
    QTest::newRow("answer 0") << QByteArray(R"({"answer":0,"question":1})") << range;
    QTest::newRow("answer 5") << QByteArray(R"({"answer":5,"question":1})") << range;
    QTest::newRow("answer negative") << QByteArray(R"({"answer":-1,"question":1})") << range;
    QTest::newRow("answer text") << QByteArray(R"({"answer":"2","question":1})") << bad;
    QTest::newRow("answer fraction") << QByteArray(R"({"answer":2.5,"question":1})") << bad;
    // About 1e20, past any 64-bit integer, so it counts as a bad message and not as a whole number
    // out of range.
    QTest::newRow("answer huge") << QByteArray(R"({"answer":99999999999999999999,"question":1})")
                                 << bad;
    QTest::newRow("answer infinite") << QByteArray(R"({"answer":1e999,"question":1})") << bad;
    QTest::newRow("answer true") << QByteArray(R"({"answer":true,"question":1})") << bad;
    QTest::newRow("answer null") << QByteArray(R"({"answer":null,"question":1})") << bad;
    QTest::newRow("answer array") << QByteArray(R"({"answer":[1],"question":1})") << bad;
    QTest::newRow("answer object") << QByteArray(R"({"answer":{"a":1},"question":1})") << bad;
    QTest::newRow("serial negative") << QByteArray(R"({"answer":1,"question":-1})") << bad;
    // 2147483648 is 2^31, one more than a 32-bit int can hold.
    QTest::newRow("serial past int") << QByteArray(R"({"answer":1,"question":2147483648})") << bad;
    QTest::newRow("serial fraction") << QByteArray(R"({"answer":1,"question":0.5})") << bad;
    QTest::newRow("no serial") << QByteArray(R"({"answer":1})") << bad;
    QTest::newRow("unknown key") << QByteArray(R"({"answer":1,"question":1,"team":2})") << bad;
    QTest::newRow("join and code") << QByteArray(R"({"join":"a","code":"b"})") << bad;
    QTest::newRow("only unknown key") << QByteArray(R"({"team":2})") << bad;
    // The valid first value must not win: the later "x" makes the frame bad.
    QTest::newRow("duplicate key, last bad")
        << QByteArray(R"({"answer":1,"answer":"x","question":1})") << bad;
    QTest::newRow("empty object") << QByteArray("{}") << bad;
    QTest::newRow("array") << QByteArray(R"([{"answer":1,"question":1}])") << bad;
    QTest::newRow("string") << QByteArray(R"("join")") << bad;
    QTest::newRow("malformed") << QByteArray(R"({"answer":1,"question":)") << bad;
    QTest::newRow("trailing garbage") << QByteArray(R"({"answer":1,"question":1}x)") << bad;
    QTest::newRow("empty") << QByteArray() << bad;
    QTest::newRow("invalid UTF-8") << QByteArray("{\"code\":\"\xff\xfe\"}") << bad;
    // 9 bytes before the spaces and 2 after them make 261. The reason is the length, although a
    // code of spaces alone might be refused for itself.
    QTest::newRow("oversized") << QByteArray("{\"code\":\"" + QByteArray(250, ' ') + "\"}")
                               << QStringLiteral("refused: ") + reasons::tooLong;
}

void TestPhoneMessage::parsesOnlyTheThreeShapes() {
    // A phone's frame is a join or an answer of exactly the allowed shape; anything else is
    // refused.
    QFETCH(QByteArray, frame);
    QFETCH(QString, expected);
    QCOMPARE(describe(parsePhoneMessage(frame)), expected);
}

// Bytes are compared, not parsed objects, so spacing and key order count. Keys stand in
// alphabetical order in each object, and a new field belongs at its sorted place.
void TestPhoneMessage::repliesAreCompactJson() {
    // The program's messages are compact JSON with exactly the fields the page reads.
    QCOMPARE(joinedReply(2, QStringLiteral("#0000ff")),
             QByteArray(R"({"color":"#0000ff","picture":"/pic/2.png","team":2,"type":"joined"})"));
    // Without a question, chosen and accepted are left out altogether, not sent as 0 and false.
    QCOMPARE(stateReply(std::nullopt, 0, false), QByteArray(R"({"question":null,"type":"state"})"));
    // The initialiser's order is serial 5, number 12, topic, cost 30, text, picture. The last two
    // are empty here, so their keys are missing from the JSON.
    QCOMPARE(stateReply(PhoneQuestion{5, 12, QStringLiteral("Реки"), 30, {}, {}}, 2, false),
             QByteArray(R"({"accepted":false,"chosen":2,"question":{"cost":30,"number":12,)"
                        R"("serial":5,"topic":"Реки"},"type":"state"})"));
    // The text is already HTML and must arrive as it is, its entities not escaped a second time.
    QCOMPARE(stateReply(PhoneQuestion{5, 12, QStringLiteral("Реки"), 30,
                                      QStringLiteral("<p>Где &lt;b&gt;?</p>"),
                                      QStringLiteral("/q/abc.png")},
                        0, false),
             QByteArray(R"({"accepted":false,"chosen":0,"question":{"cost":30,"number":12,)"
                        R"("picture":"/q/abc.png","serial":5,"text":"<p>Где &lt;b&gt;?</p>",)"
                        R"("topic":"Реки"},"type":"state"})"));
    QCOMPARE(
        resultReply(5, true, 30, {1, 2, 3, 4}),
        QByteArray(R"({"cells":[1,2,3,4],"moves":30,"right":true,"serial":5,"type":"result"})"));
    // Descending values show that the order given is kept.
    QCOMPARE(cellsReply({9, 8, 7, 6}), QByteArray(R"({"cells":[9,8,7,6],"type":"cells"})"));
    QCOMPARE(replacedReply(), QByteArray(R"({"type":"replaced"})"));
}

// This main creates no application object, so code tested here must not need one.
QTEST_APPLESS_MAIN(TestPhoneMessage)
#include "tst_phone_message.moc"
