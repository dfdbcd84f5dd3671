/*
 * Runs scripts of number reads, text reads and line skips over bytes in memory and checks what a
 * TextReader returns and which line it stops on. Except in the long-line test, each row goes
 * through runScript, which builds a new source and reader, so no position carries over between
 * rows. Each table pairs input bytes with either the expected results or the line reached. The
 * tables are the fullest statement here of how blanks, line ends, Ctrl-Z and the 32-character
 * token limit interact.
 */
#include "base_reading/io/Errors.h"
#include "base_reading/reading/TextReader.h"

#include <QTest>

#include <optional>

namespace {

// One step of a reading script: n = read a number, t = read the rest of the line, s = skip.
// line, when given, receives the reader's line where the script ended.
QStringList runScript(const QByteArray& input, const QString& script, int* line = nullptr) {
    // Declared before the reader built on it, so it is destroyed after the reader.
    MemorySource source(input);
    TextReader in(source);
    QStringList results;
    for (QChar step : script) {
        if (step == u'n') {
            try {
                results << QString::number(in.readNumber());
            } catch (const FileInputError& error) {
                // An error ends the script but keeps earlier results, so the error text is the
                // last entry.
                results << QStringLiteral("error %1").arg(error.code());
                // The line is stored here too, because this return bypasses the assignment after
                // the loop.
                if (line)
                    *line = in.line();
                return results;
            }
        } else if (step == u't') {
            // Brackets make an empty text visible and keep it apart from a number: "[]" against
            // "0". Latin-1 turns each byte into one character, so no byte is lost in decoding.
            results << QStringLiteral("[%1]").arg(QString::fromLatin1(in.readLine()));
        } else {
            // Every letter other than n and t lands here, and a skip adds no result, so "nsns"
            // yields two entries.
            in.skipLine();
        }
    }
    if (line)
        *line = in.line();
    return results;
}

} // namespace

// Qt Test finds the private slots by name and runs name_data before name, so a table and its test
// must be renamed together.
class TextReaderTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void script_data();
    void script();
    void longLinesAcrossBuffers();
    void lineOfTheNextRead_data();
    void lineOfTheNextRead();
};

void TextReaderTest::numbers_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<std::optional<int>>("expected");
    // An empty optional stands for error 106 in this table; numbers() turns it into that text.
    const auto invalid = std::optional<int>();
    QTest::newRow("plain decimal") << QByteArray("42") << std::optional(42);
    QTest::newRow("leading blanks, tabs and blank lines")
        << QByteArray(" \t\r\n\r\n  7") << std::optional(7);
    QTest::newRow("control codes are blanks") << QByteArray("\x01\x1f 9") << std::optional(9);
    QTest::newRow("plus sign") << QByteArray("+15") << std::optional(15);
    QTest::newRow("minus sign") << QByteArray("-15") << std::optional(-15);
    QTest::newRow("largest int") << QByteArray("2147483647") << std::optional(2147483647);
    // 2147483648 does not fit an int, so the smallest value is built by subtraction. The optional
    // must hold an int to match the column type.
    QTest::newRow("smallest int") << QByteArray("-2147483648")
                                  << std::optional(int(-2147483647 - 1));
    QTest::newRow("one past largest") << QByteArray("2147483648") << invalid;
    // The 2 is the 33rd character, so it stays unread and the value is 1.
    QTest::newRow("a token stops after 32 characters")
        << QByteArray("000000000000000000000000000000012") << std::optional(1);
    QTest::newRow("32 characters with zeros")
        << QByteArray("00000000000000000000000000000012") << std::optional(12);
    QTest::newRow("dollar hex") << QByteArray("$1F") << std::optional(31);
    QTest::newRow("x hex") << QByteArray("x10") << std::optional(16);
    QTest::newRow("X hex") << QByteArray("Xff") << std::optional(255);
    QTest::newRow("0x hex") << QByteArray("0x10") << std::optional(16);
    QTest::newRow("0X hex mixed case") << QByteArray("0XaB") << std::optional(171);
    QTest::newRow("negative hex") << QByteArray("-$10") << std::optional(-16);
    // Eight hex digits are taken as a 32-bit pattern, so values from $80000000 up come out
    // negative.
    QTest::newRow("hex all ones is -1") << QByteArray("$FFFFFFFF") << std::optional(-1);
    QTest::newRow("hex high bit") << QByteArray("$80000000") << std::optional(int(-2147483647 - 1));
    // The value would be 1, yet it is refused: the limit is on the count of digits, leading zeros
    // included.
    QTest::newRow("nine hex digits") << QByteArray("$000000001") << invalid;
    QTest::newRow("hex prefix alone") << QByteArray("$") << invalid;
    QTest::newRow("0x alone") << QByteArray("0x") << invalid;
    QTest::newRow("bad hex digit") << QByteArray("$1G") << invalid;
    QTest::newRow("sign alone") << QByteArray("-") << invalid;
    QTest::newRow("double sign") << QByteArray("+-1") << invalid;
    QTest::newRow("semicolon joined") << QByteArray("5;") << invalid;
    QTest::newRow("words after a space") << QByteArray("5 topics here") << std::optional(5);
    QTest::newRow("letters") << QByteArray("five") << invalid;
    QTest::newRow("decimal point") << QByteArray("1.5") << invalid;
    // The literal is split because a hex escape takes every hex digit after it, and would swallow
    // the 5.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "5")
                                     << invalid;
    // Running out of input before a token gives 0, while a token that is present but malformed
    // gives an error.
    QTest::newRow("empty input") << QByteArray() << std::optional(0);
    QTest::newRow("only blanks") << QByteArray(" \r\n\t ") << std::optional(0);
    QTest::newRow("ctrl-z before the number") << QByteArray(" \x1a"
                                                            "5")
                                              << std::optional(0);
    QTest::newRow("ctrl-z ends the token") << QByteArray("12\x1a") << std::optional(12);
}

void TextReaderTest::numbers() {
    // A number is one token of at most 32 characters after blanks: decimal or hex, else error 106.
    QFETCH(QByteArray, input);
    QFETCH(std::optional<int>, expected);
    const QStringList results = runScript(input, QStringLiteral("n"));
    // value(0) gives an empty string for an empty list, so a missing result fails the comparison
    // instead of indexing out of range.
    QCOMPARE(results.value(0), expected ? QString::number(*expected) : QStringLiteral("error 106"));
}

void TextReaderTest::script_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("only the first number of a line counts")
        << QByteArray("10 20 30\n40\n") << "nsns" << QStringList{"10", "40"};
    // A text read stops before the line end, so each t needs an s to move on. The fourth t finds
    // the input used up and gives "[]".
    QTest::newRow("CR LF and LF both end lines")
        << QByteArray("first\r\nsecond\nthird") << "tstststs"
        << QStringList{"[first]", "[second]", "[third]", "[]"};
    QTest::newRow("a lone CR is left out of the text and does not end the line")
        << QByteArray("ab\rcd\nef") << "tst" << QStringList{"[abcd]", "[ef]"};
    QTest::newRow("spaces at either end belong to the text")
        << QByteArray("  name.rtf \n") << "t" << QStringList{"[  name.rtf ]"};
    QTest::newRow("text at the end of the file is empty")
        << QByteArray("") << "tstn" << QStringList{"[]", "[]", "0"};
    QTest::newRow("a blank line is read as empty text")
        << QByteArray("\nnext\n") << "tst" << QStringList{"[]", "[next]"};
    // The CR ends the token 2 as a blank, but with no LF the skip runs to the end of the input,
    // leaving empty text and then 0.
    QTest::newRow("CR-only file is one line")
        << QByteArray("2\rA\rB\r3\r") << "nstn" << QStringList{"2", "[]", "0"};
    QTest::newRow("number leaves the rest of the line for a text read")
        << QByteArray("7 rest\n") << "nt" << QStringList{"7", "[ rest]"};
    QTest::newRow("characters beyond the 32nd stay in the line")
        << QByteArray("000000000000000000000000000000017abc") << "nt" << QStringList{"1", "[7abc]"};
    QTest::newRow("a token of exactly 32 characters is read whole")
        << QByteArray("00000000000000000000000000000001 2") << "nn" << QStringList{"1", "2"};
    // The second 0 shows that the number read leaves Ctrl-Z in place; had it been consumed, the
    // second read would give 5.
    QTest::newRow("ctrl-z ends a number read like the end of the file")
        << QByteArray("\x1a"
                      "5\n")
        << "nn" << QStringList{"0", "0"};
    QTest::newRow("a skip stops before ctrl-z") << QByteArray("a\x1a"
                                                              "b\nc")
                                                << "st" << QStringList{"[]"};
    // Unlike a number read or a skip, the text read consumes Ctrl-Z. The skip therefore starts at
    // "cd" and passes the line end, and the next text is "ef".
    QTest::newRow("a text read ends at ctrl-z and leaves it out; the skip goes on after it")
        << QByteArray("ab\x1a"
                      "cd\nef\n")
        << "tst" << QStringList{"[ab]", "[ef]"};
    QTest::newRow("invalid number stops the script")
        << QByteArray("1\nx\n3\n") << "nsnsn" << QStringList{"1", "error 106"};
}

void TextReaderTest::script() {
    // Numbers, text lines and line skips follow the base reading rules, line ends and Ctrl-Z
    // included.
    QFETCH(QByteArray, input);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QCOMPARE(runScript(input, script), expected);
}

void TextReaderTest::longLinesAcrossBuffers() {
    // Lines have no length limit: a line longer than any buffer is read whole, CRs left out.
    QByteArray line(300000, 'a');
    // Overwrites one byte, so the line keeps 300000 bytes and the expected text has 299999.
    line[150000] = '\r';
    const QByteArray input = "3\n" + line + "\r\n42\n";
    MemorySource source(input);
    TextReader in(source);
    QCOMPARE(in.readNumber(), 3);
    // Without this skip the text read would return the empty remainder of the first line.
    in.skipLine();
    QByteArray expected = line;
    expected.remove(150000, 1);
    QCOMPARE(in.readLine(), expected);
    in.skipLine();
    QCOMPARE(in.readNumber(), 42);
}

void TextReaderTest::lineOfTheNextRead_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::newRow("nothing read") << QByteArray("1\n2\n") << "" << 1;
    QTest::newRow("blank lines before a number count") << QByteArray("\r\n\n5 words\n") << "n" << 3;
    QTest::newRow("a failing number stays on the line of its token")
        << QByteArray("1\n\n  \t x\n3\n") << "nsn" << 3;
    QTest::newRow("a text read stops before the line end") << QByteArray("ab\ncd\n") << "t" << 1;
    QTest::newRow("a lone CR does not end a line") << QByteArray("ab\rcd\nx") << "ts" << 2;
    QTest::newRow("a skip after ctrl-z goes on to the line end") << QByteArray("ab\x1a"
                                                                               "cd\nef\n")
                                                                 << "ts" << 2;
    QTest::newRow("a number stops before ctrl-z") << QByteArray("\n\x1a\n\n5\n") << "n" << 2;
}

void TextReaderTest::lineOfTheNextRead() {
    // The reader knows the line it stands on, so that a failing base line is named without
    // reading the file again.
    QFETCH(QByteArray, input);
    QFETCH(QString, script);
    QFETCH(int, line);
    // Lines count from 1, so a leftover 0 would fail every row.
    int reached = 0;
    runScript(input, script, &reached);
    QCOMPARE(reached, line);
}

QTEST_APPLESS_MAIN(TextReaderTest)
#include "tst_textreader.moc"
