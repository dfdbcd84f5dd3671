/*
 * Checks RTF reading along two routes: rtf::read, which fills a QTextDocument, and rtf::readText,
 * which returns a plain string. Where a test has many cases, a _data slot builds a table of named
 * rows, and the slot of the same name without that suffix runs once per row, fetching its columns.
 * Tests of text put both routes through the same bytes, so a change to one route has to be matched
 * in the other; tests of formatting, tables and pictures look inside the document. No state passes
 * from one test to the next, so any of them can run alone.
 */
#include "FormatDescriptions.h"
#include "RtfSamples.h"
#include "rtf/document/DocumentText.h"
#include "rtf/document/RtfReader.h"
#include "rtf_core/Windows1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The text as the document route gives it, from a new document on each call. Tests use it as the
// reference that rtf::readText must match character for character.
QString textOf(const QByteArray& rtfBytes) {
    QTextDocument document;
    rtf::read(rtfBytes, document);
    return rtf::documentText(document);
}

// RTF holds picture data as two hex digits per byte unless \bin announces raw bytes, so samples
// pass image files through here before putting them in a \pict group.
QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex();
}

// The sides differ so that a swapped width and height shows up in the size checks. The fill is
// needed because a new QImage starts with uninitialised pixels.
QImage sampleImage() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

// Qt Test runs private slots in the order of their declaration and pairs a slot with its rows by
// name alone: text_data() feeds text(). Renaming one without the other leaves the test with no
// data to fetch. Slots without a _data partner run once.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void detection_data();
    void detection();
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void tables_data();
    void tables();
    void tableCellKeepsFormatting();
    void pictures_data();
    void pictures();
    void hostileInput_data();
    void hostileInput();
    void windows1251Table();
    void plainTextKeepsTheDocumentsShape_data();
    void plainTextKeepsTheDocumentsShape();
    void randomInputNeverBreaks();
    void replacesEarlierContent();
    void libreOfficeFiles_data();
    void libreOfficeFiles();
    void libreOfficeTableAndPicture();
};

// The negative rows each break the header in a different way: other text stands before it, one
// letter is wrong, the input stops one letter short, or there is no input at all.
void TestRtfReader::detection_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("rtf header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("bom and white space first")
        << QByteArray("\xEF\xBB\xBF \r\n\t{\\rtf1 x}") << true;
    QTest::newRow("plain text") << QByteArray("Вопрос {\\rtf1}") << false;
    QTest::newRow("brace without rtf") << QByteArray("{\\rtx1 x}") << false;
    QTest::newRow("cut short header") << QByteArray("{\\rt") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtfReader::detection() {
    // Files are RTF only when "{\rtf" opens them, after a byte-order mark and white space.
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(rtf::isRtf(bytes), expected);
}

void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QString>("expected");

    // Hex escapes are bytes whose meaning depends on a code page. Here \fcharset204 on font 1
    // selects Windows-1251, in which 0xCF is "П"; the next rows take the code page from the
    // document's \ansicpg and from the font's \cpg instead.
    QTest::newRow("cyrillic through fcharset204")
        << wrap("\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0") << "Привет, мир";
    QTest::newRow("cyrillic through ansicpg1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'c4\\'e0}") << "Да";
    // The same byte 0xE9 has to decode in two ways within one paragraph, so bytes must be decoded
    // before a font change takes effect, not gathered up and decoded at the end.
    QTest::newRow("code page follows the font") << wrap("\\f0 \\'e9 \\f1 \\'e9") << "é й";
    QTest::newRow("cpg sets the font code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1251 Arial;}}\\f0 \\'e9}") << "й";
    // One character spans two escapes here, so bytes from neighbouring escapes must be joined
    // before decoding. text() refers to this row by its name, which must stay the same in both
    // places.
    QTest::newRow("double-byte code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0}") << "あ";
    QTest::newRow("unicode with uc skip") << wrap("\\uc1\\u1055?\\u1088?") << "Пр";
    QTest::newRow("unicode with uc2 skipping hex escapes")
        << wrap("\\uc2\\u1044\\'c4\\'e0x") << "Дx";
    QTest::newRow("uc0 keeps what follows") << wrap("\\uc0\\u1044 x") << "Дx";
    // Three fallback characters are announced but only "?" is there. The closing brace cancels the
    // remaining two, otherwise the "x" after the group would be lost.
    QTest::newRow("fallback ends with its group") << wrap("{\\uc3\\u1044 ?}x") << "Дx";
    QTest::newRow("surrogate pair from negative values")
        << wrap("\\u-10179?\\u-8704?") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("lone high surrogate") << wrap("\\u55357?x") << QString::fromUtf16(u"\uFFFDx");
    QTest::newRow("lone low surrogate") << wrap("x\\u56832?") << QString::fromUtf16(u"x\uFFFD");
    QTest::newRow("upr shows its unicode part") << wrap("{\\upr{\\'cf}{\\*\\ud{\\u1055?}}}") << "П";
    QTest::newRow("special characters")
        << wrap("\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\~\\_\\{\\}\\\\")
        << QString::fromUtf16(u"—–‘’“”•\u00A0\u2011{}\\");
    QTest::newRow("soft hyphen shows no text") << wrap("ab\\-cd") << "abcd";
    QTest::newRow("line and tab") << wrap("a\\line b\\tab c") << "a\nb\tc";
    // \par ends a paragraph rather than starting one, so the last \par adds no empty line, while
    // two in a row do keep the empty paragraph between them.
    QTest::newRow("paragraphs") << wrap("one\\par two\\par") << "one\ntwo";
    QTest::newRow("empty paragraph kept") << wrap("one\\par\\par two") << "one\n\ntwo";
    QTest::newRow("page and section breaks end paragraphs")
        << wrap("a\\page b\\sect c") << "a\nb\nc";
    // A bare CR or LF in the file is only layout, but a backslash right before a line ending means
    // the same as \par.
    QTest::newRow("line endings in the file are not text") << wrap("a\r\nb\\\nc") << "ab\nc";
    QTest::newRow("hidden text left out") << wrap("a{\\v hidden}b\\v c\\v0 d") << "abd";
    QTest::newRow("info, header and footer skipped")
        << wrap("{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}body") << "body";
    QTest::newRow("unknown starred destination skipped")
        << wrap("a{\\*\\unheard {nested} text}b") << "ab";
    QTest::newRow("unknown control words ignored") << wrap("a\\unheard12 b") << "ab";
    QTest::newRow("field shows its result")
        << wrap("{\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt link}}")
        << "link";
    QTest::newRow("object shows its result")
        << wrap("{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}")
        << "shown";
    QTest::newRow("list markers as written")
        << wrap("{\\listtext\\f1 1.\\tab}Item\\par{\\pntext\\'b7\\tab}Next") << "1.\tItem\n·\tNext";
    // The brace that closes the first group ends the document. Whatever follows is ignored, even
    // when it contains further braces, as in the next row.
    QTest::newRow("text after the last brace ignored")
        << QByteArray("{\\rtf1 inside} outside") << "inside";
    QTest::newRow("extra closing brace ends the document") << QByteArray("{\\rtf1 a}} b}") << "a";
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b a\\par b") << "a\nb";
    // The three bytes after the delimiting space are "{", "}" and "\", so they must not open
    // groups or start a control word. What is left is a plain "b", not \b.
    QTest::newRow("bin data skipped") << wrap("a\\bin3 {}\\b") << "ab";
    // A length past the end takes all that remains, the closing brace included, while a negative
    // length in the next row skips nothing.
    QTest::newRow("bin beyond the end") << wrap("a\\bin999999999 xyz") << "a";
    QTest::newRow("bin with negative length") << wrap("a\\bin-5 xyz") << "axyz";
    QTest::newRow("overlong control word ignored")
        << wrap("a\\" + QByteArray(40, 'q') + " b") << "ab";
    QTest::newRow("huge parameter clamped")
        << wrap("\\fs99999999999999999999 a\\u99999999999 ?b") << QString::fromUtf16(u"a\uFFFDb");
    // Both bad digits are consumed along with the escape, so no "zz" leaks into the text. With one
    // good digit, as in \'4z, the other counts as 0, giving 0x40, "@".
    QTest::newRow("hex escape of no digits is no character") << wrap("a\\'zz b") << "a b";
    QTest::newRow("bad hex digit counts as 0") << wrap("\\'4z.") << "@.";
    // Even an escape that yields no character uses up one fallback place. If \'zz did not count,
    // the skip would take the "x" after it.
    QTest::newRow("bad hex escape is one character under uc1")
        << wrap("\\uc1\\u1044\\'zzx\\u1044\\'g9y") << "ДxДy";
    // The box text appears twice in the file, in \shptxt and again in \shprslt for readers that do
    // not know shapes, and must show once. The box also gets paragraphs of its own, so "Before"
    // and "after" end up on separate lines although no \par stands between them and the shape.
    QTest::newRow("shape's text box where the shape stands")
        << wrap("Before{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}"
                "{\\shptxt\\pard Box one\\par Box two\\par}}"
                "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext Box one\\par Box two\\par}}}}"
                "after\\par")
        << "Before\nBox one\nBox two\nafter";
    // With no \shptxt the result is the only text there is, so whether to show \shprslt can be
    // settled only after \shpinst has been read. Property names and values such as "pib" and "x"
    // are never text.
    QTest::newRow("shape without a text box shows its result")
        << wrap("a\\par{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv x}}}{\\shprslt shown}}")
        << "a\nshown";
    // Only what stands inside \dptxbxtext is text. The words after \dpxsize100 are still in the
    // \do group but outside the box, and are dropped.
    QTest::newRow("old-style text box")
        << wrap("a\\par{\\*\\do\\dobxcolumn\\dobypara\\dodhgt8192\\dptxbx\\dpx0\\dpy0"
                "{\\dptxbxtext\\pard In the box\\par}\\dpxsize100 not text}b")
        << "a\nIn the box\nb";
    QTest::newRow("grouped shapes' text boxes in order, their result left out")
        << wrap("Before{\\shpgrp{\\*\\shpinst\\shpleft0{\\sp{\\sn groupLeft}{\\sv 0}}"
                "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt\\pard One\\par}}}"
                "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt\\pard Two\\par}}}}"
                "{\\shprslt{\\*\\do\\dobxcolumn\\dpgroup\\dpcount3\\dptxbx{\\dptxbxtext One\\par}"
                "\\dptxbx{\\dptxbxtext Two\\par}\\dpendgroup}}}after\\par")
        << "Before\nOne\nTwo\nafter";
    // The outer result must be left out because of a box found two group levels down, so the fact
    // that text was shown has to travel up through the inner group.
    QTest::newRow("group inside a group of shapes")
        << wrap("a\\par{\\shpgrp{\\*\\shpinst{\\shpgrp{\\*\\shpinst"
                "{\\shp{\\*\\shpinst{\\shptxt One}}}}}{\\shp{\\*\\shpinst{\\shptxt Two}}}}"
                "{\\shprslt repeated}}b")
        << "a\nOne\nTwo\nb";
    QTest::newRow("group of shapes without text boxes shows its result")
        << wrap("a\\par{\\shpgrp{\\*\\shpinst{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv x}}}}}"
                "{\\shprslt shown}}")
        << "a\nshown";
    QTest::newRow("old-style group of text boxes")
        << wrap("a\\par{\\*\\do\\dobxcolumn\\dpgroup\\dpcount3\\dptxbx{\\dptxbxtext\\pard One\\par}"
                "\\dpx0\\dptxbx{\\dptxbxtext\\pard Two\\par}\\dpendgroup}b")
        << "a\nOne\nTwo\nb";
    // Notes are gathered and placed after the last paragraph, so "Last" comes before "1 Note."
    // even though the note stands earlier in the file. The \pard\plain inside the note must not
    // disturb the paragraph around it, which goes on with ", more.".
    QTest::newRow("footnote after the last paragraph")
        << wrap("Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note.}, more.\\par "
                "Last\\par")
        << "Text1, more.\nLast\n1 Note.";
    // Endnotes, marked by \ftnalt, and footnotes share one counter here, so they get 1 and 2 in
    // the order of their marks. \chftn inside a note repeats the number of that note. The starred
    // form of \footnote is a known destination and must not be skipped as an unheard one would be.
    QTest::newRow("endnote and footnote in reading order")
        << wrap("A{\\super\\chftn}{\\footnote\\ftnalt\\pard{\\super\\chftn} End.} "
                "B{\\super\\chftn}{\\*\\footnote{\\super\\chftn} Foot.\\par Second.}")
        << "A1 B2\n1 End.\n2 Foot.\nSecond.";
    QTest::newRow("note with a mark of its own")
        << wrap("Q*{\\footnote * Custom.}\\par") << "Q*\n* Custom.";
    // Each repetition is 8 bytes of input, 240000 in all, and gives three characters. A run this
    // long must not lose or repeat anything where the reader splits it, whether inside an escape
    // or between CR and LF.
    QTest::newRow("run of text and escapes longer than a slice")
        << wrap("\\f1 " + QByteArray("ab\\'e0\r\n").repeated(30000))
        << QString::fromUtf8("abа").repeated(30000);
}

void TestRtfReader::text() {
    // The visible text comes out decoded and in order, without what RTF marks as not shown.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QString, expected);
#ifdef Q_OS_WIN
    // The mark applies to the one row of this name and must come before the comparison it excuses.
    // Abort leaves the row at the failed comparison, so the one for readText is not reached there.
    QEXPECT_FAIL("double-byte code page",
                 "Qt for Windows, built without ICU, decodes no code page but Windows-1251", Abort);
#endif
    QCOMPARE(textOf(rtfBytes), expected);
    QCOMPARE(rtf::readText(rtfBytes), expected);
}

void TestRtfReader::characterFormat_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QString>("expected");

    // \s2 builds on \s1, which builds on \s0, so "Sub" comes out italic from itself and bold at 40
    // half points, 20pt, from its base. \s3 and \s4 name each other as base; following them has to
    // stop after each was applied once, which gives \s4 its own italic and the 18 half points,
    // 9pt, of \s3.
    const QByteArray styles = "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\fs40\\b Heading;}"
                              "{\\s2\\sbasedon1\\i Sub;}{\\*\\cs10\\additive\\ul\\cf2 Strong;}"
                              "{\\s3\\sbasedon4\\fs18 A;}{\\s4\\sbasedon3\\i B;}}";
    QTest::newRow("default is twelve points in the default font") << wrap("x") << "12pt Arial";
    QTest::newRow("bold and italic") << wrap("{\\b\\i x}") << "bold italic 12pt Arial";
    QTest::newRow("toggles switched off")
        << wrap("\\b\\i\\strike\\b0\\i0\\strike0 x") << "12pt Arial";
    QTest::newRow("group restores formatting") << wrap("{\\b a}x") << "12pt Arial";
    // The number is the value of QTextCharFormat::UnderlineStyle: 1 is a single line, 3 dotted and
    // 6 a wave.
    QTest::newRow("underline dotted") << wrap("\\uld x") << "underline=3 12pt Arial";
    QTest::newRow("underline wave") << wrap("\\ulwave x") << "underline=6 12pt Arial";
    QTest::newRow("ulnone ends underline") << wrap("\\ul a\\ulnone x") << "12pt Arial";
    QTest::newRow("strike") << wrap("\\strike x") << "strike 12pt Arial";
    QTest::newRow("size in half points") << wrap("\\fs17 x") << "8.5pt Arial";
    QTest::newRow("font from the table") << wrap("\\f1 x") << "12pt Times New Roman";
    // The colour table starts with an empty entry, the automatic colour at index 0, so red is 1
    // and blue is 2. That is why \cf0 sets no colour at all.
    QTest::newRow("colours from the table")
        << wrap("\\cf1\\cb2 x") << "12pt Arial fg=#ff0000 bg=#0000ff";
    QTest::newRow("highlight wins over background")
        << wrap("\\chcbpat1\\highlight2 x") << "12pt Arial bg=#0000ff";
    QTest::newRow("automatic colour sets nothing") << wrap("\\cf0 x") << "12pt Arial";
    QTest::newRow("superscript") << wrap("\\super x") << "12pt Arial super";
    QTest::newRow("subscript then nosupersub") << wrap("\\sub a\\nosupersub x") << "12pt Arial";
    QTest::newRow("subscript") << wrap("\\sub x") << "12pt Arial sub";
    QTest::newRow("plain resets") << wrap("\\b\\f1\\fs40\\plain x") << "12pt Arial";
    QTest::newRow("paragraph style with base")
        << wrap(styles + "\\pard\\s2 x") << "bold italic 20pt Arial";
    QTest::newRow("character style")
        << wrap(styles + "{\\cs10 x}") << "underline=1 12pt Arial fg=#0000ff";
    QTest::newRow("style cycle stops") << wrap(styles + "\\s4 x") << "italic 9pt Arial";
    QTest::newRow("text box keeps its formatting")
        << wrap("{\\shp{\\*\\shpinst{\\shptxt\\i\\fs40 x}}}") << "italic 20pt Arial";
    QTest::newRow("footnote keeps its formatting")
        << wrap("a{\\footnote\\plain\\b\\cf1 x}") << "bold 12pt Arial fg=#ff0000";
}

void TestRtfReader::characterFormat() {
    // Character formatting reaches the text it applies to and stops where RTF says it ends.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QString, expected);
    QTextDocument document;
    rtf::read(rtfBytes, document);
    // The search selects the first "x" and leaves the cursor behind it, and charFormat() describes
    // the character before the cursor. Samples must therefore have no earlier "x" in their visible
    // text, in either case, since find() ignores case by default.
    const QTextCursor found = document.find("x");
    QVERIFY(!found.isNull());
    QCOMPARE(describe(found.charFormat()), expected);
}

void TestRtfReader::paragraphFormat_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left by default") << wrap("x") << "left";
    QTest::newRow("centered") << wrap("\\qc x") << "center";
    QTest::newRow("right") << wrap("\\qr x") << "right";
    QTest::newRow("justified") << wrap("\\qj x") << "justify";
    // The alignment comes after the text but before \par, and still applies to the whole
    // paragraph. In the next row \par has closed the paragraph with "a", so \pard affects only the
    // one with "x".
    QTest::newRow("set at the paragraph end") << wrap("x\\qr\\par") << "right";
    QTest::newRow("pard resets") << wrap("\\qc\\li300 a\\par\\pard x") << "left";
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel: 300 gives 20, 150 gives 10 and
    // -150 gives -10.
    QTest::newRow("indents in twips at 96 dpi")
        << wrap("\\li300\\ri150\\fi-150 x") << "left left=20 right=10 indent=-10";
    QTest::newRow("space before and after") << wrap("\\sb150\\sa300 x") << "left top=10 bottom=20";
    // With \slmult1 the value counts in 240ths of a line, so 360 is 150 percent. With \slmult0 it
    // is a height in twips, 300 being 20 pixels, where a positive sign means at least and a
    // negative one exactly. After the slash stands Qt's line height type: 1 proportional, 3
    // minimum, 2 fixed.
    QTest::newRow("line spacing multiple") << wrap("\\sl360\\slmult1 x") << "left line=150/1";
    QTest::newRow("line spacing at least") << wrap("\\sl300\\slmult0 x") << "left line=20/3";
    QTest::newRow("line spacing exactly") << wrap("\\sl-300\\slmult0 x") << "left line=20/2";
    QTest::newRow("paragraph style")
        << wrap("{\\stylesheet{\\s1\\qc\\sa150 Title;}}\\pard\\s1 x") << "center bottom=10";
}

void TestRtfReader::paragraphFormat() {
    // Paragraph properties in force at the paragraph's end shape its block.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QString, expected);
    QTextDocument document;
    rtf::read(rtfBytes, document);
    const QTextCursor found = document.find("x");
    QVERIFY(!found.isNull());
    QCOMPARE(describe(found.blockFormat()), expected);
}

void TestRtfReader::tables_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("tables");

    // In the expected text a tab parts cells and a newline parts rows, but a newline also parts
    // paragraphs inside a cell: "a\nb\tc" is one row whose first cell holds two paragraphs.
    const QByteArray row = "\\trowd\\cellx1000\\cellx2000";
    QTest::newRow("two by two") << wrap(row + "\\pard\\intbl a\\cell b\\cell\\row" + row +
                                        "\\pard\\intbl c\\cell d\\cell\\row")
                                << "a\tb\nc\td" << 1;
    // The row's properties may come only after its cells, in a group of their own, so cells have
    // to be held back until \row.
    QTest::newRow("row definition after the cells")
        << wrap("\\pard\\intbl a\\cell b\\cell\\pard\\intbl{" + row + "\\row}") << "a\tb" << 1;
    QTest::newRow("paragraphs around a table")
        << wrap("before\\par" + row + "\\pard\\intbl a\\cell b\\cell\\row\\pard after\\par")
        << "before\na\tb\nafter" << 1;
    QTest::newRow("two paragraphs in a cell")
        << wrap(row + "\\pard\\intbl a\\par b\\cell c\\cell\\row") << "a\nb\tc" << 1;
    // All rows of a table share the widest row's column count. The first row has one cell and the
    // second two, so the first gets an empty cell, seen as the tab after "a".
    QTest::newRow("rows with more cells widen the table")
        << wrap(row + "\\intbl a\\cell\\row\\intbl b\\cell c\\cell\\row") << "a\t\nb\tc" << 1;
    // The inner table is not built as a table: its cells become paragraphs of the outer cell,
    // hence a count of 1. The \par in \nonesttables is meant for readers without nested tables and
    // must not add an empty line.
    QTest::newRow("nested table keeps reading order")
        << wrap(row + "\\pard\\intbl outer\\par\\itap2 in1\\nestcell in2\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}"
                      "{\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell last\\cell\\row")
        << "outer\nin1\nin2\ntail\tlast" << 1;
    // Neither the last \cell nor \row ever comes, so the end of input has to close the cell and
    // the row, or "b" would be lost.
    QTest::newRow("unfinished row still shown")
        << wrap(row + "\\pard\\intbl a\\cell b") << "a\tb" << 1;
    QTest::newRow("two tables apart")
        << wrap(row + "\\intbl a\\cell\\row\\pard gap\\par" + row + "\\intbl b\\cell\\row")
        << "a\ngap\nb" << 2;
}

void TestRtfReader::tables() {
    // Table rows become a QTextTable with the cells' text in order; text around it stays outside.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QString, expected);
    QFETCH(int, tables);
    QTextDocument document;
    rtf::read(rtfBytes, document);
    QCOMPARE(rtf::documentText(document), expected);
    QCOMPARE(rtf::readText(rtfBytes), expected);
    // Only direct children of the root frame are visited, so this counts top-level tables; the
    // cast gives null for frames of other kinds.
    int found = 0;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        found += qobject_cast<QTextTable*>(frame) ? 1 : 0;
    QCOMPARE(found, tables);
}

void TestRtfReader::tableCellKeepsFormatting() {
    // A cell's runs and paragraph keep their own formatting.
    QTextDocument document;
    rtf::read(wrap("\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\qc{\\b\\cf1 x}\\cell y\\cell\\row"),
              document);
    const QTextCursor found = document.find("x");
    // Must come before the uses of currentTable() below, which is null when "x" was not found or
    // stands outside a table.
    QVERIFY(found.currentTable());
    QCOMPARE(describe(found.charFormat()), "bold 12pt Arial fg=#ff0000");
    QCOMPARE(describe(found.blockFormat()), "center");
    QCOMPARE(found.currentTable()->columns(), 2);
}

void TestRtfReader::pictures_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QSizeF>("shownSize");

    const QImage image = sampleImage();
    const QByteArray png = encoded(image, "PNG");
    const QByteArray bmp = encoded(image, "BMP");
    // A BMP file is a 14-byte file header followed by a device independent bitmap, and \dibitmap
    // holds just the latter.
    const QByteArray dib = bmp.mid(14);
    // At one bit per pixel six pixels fit into one byte, but rows of a Windows bitmap are padded
    // to 16 bits, so each of the four rows takes two bytes. The length is given because the second
    // byte is a zero, which would otherwise end the string.
    QByteArray wbitmap;
    for (int y = 0; y < 4; ++y)
        wbitmap += QByteArray("\xF0\x00", 2);
    // In a PNG the width and height follow the 8-byte signature, the 4-byte chunk length and the
    // 4-byte "IHDR", as big-endian numbers from offset 16. Both become 0x4E20, 20000, so a tiny
    // file claims 400 million pixels.
    QByteArray hugePng = png;
    hugePng.replace(16, 8, QByteArray("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));

    // Goal sizes are in twips, 15 to a pixel: 1500 by 600 gives 100 by 40, whatever the bitmap's
    // own size.
    QTest::newRow("png at its goal size")
        << QByteArray("{\\pict\\pngblip\\picw6\\pich4\\picwgoal1500\\pichgoal600 " + hex(png) + "}")
        << QSizeF(100, 40);
    // Without a goal size the percentages work on the bitmap's 6 by 4 pixels: 50 percent of 6 is 3
    // and 200 percent of 4 is 8.
    QTest::newRow("png scaled") << QByteArray("{\\pict\\pngblip\\picscalex50\\picscaley200 " +
                                              hex(png) + "}")
                                << QSizeF(3, 8);
    QTest::newRow("jpeg") << QByteArray("{\\pict\\jpegblip " + hex(encoded(image, "JPEG")) + "}")
                          << QSizeF(6, 4);
    QTest::newRow("device independent bitmap")
        << QByteArray("{\\pict\\dibitmap0 " + hex(dib) + "}") << QSizeF(6, 4);
    QTest::newRow("windows bitmap")
        << QByteArray(
               "{\\pict\\wbitmap0\\picw6\\pich4\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 " +
               hex(wbitmap) + "}")
        << QSizeF(6, 4);
    // The raw bytes can contain braces and backslashes, so the reader must go by the length after
    // \bin. Exactly one space separates that number from the data.
    QTest::newRow("binary png") << QByteArray("{\\pict\\pngblip\\bin" +
                                              QByteArray::number(png.size()) + " " + png + "}")
                                << QSizeF(6, 4);
    // Both groups carry the same picture for different readers, and the test expects exactly one
    // image.
    QTest::newRow("shape picture preferred")
        << QByteArray("{\\*\\shppict{\\pict\\pngblip " + hex(png) +
                      "}}{\\nonshppict{\\pict\\dibitmap0 " + hex(dib) + "}}")
        << QSizeF(6, 4);
    QTest::newRow("metafile left out") << QByteArray("{\\pict\\wmetafile8 0100090000}") << QSizeF();
    QTest::newRow("damaged png left out")
        << QByteArray("{\\pict\\pngblip " + hex(png.left(30)) + "}") << QSizeF();
    QTest::newRow("oversized png left out")
        << QByteArray("{\\pict\\pngblip " + hex(hugePng) + "}") << QSizeF();
    // The size alone must rule the picture out, before memory is set aside for it: the data is a
    // single byte.
    QTest::newRow("oversized windows bitmap left out")
        << QByteArray("{\\pict\\wbitmap0\\picw20000\\pich20000\\wbmbitspixel1 00}") << QSizeF();
}

void TestRtfReader::pictures() {
    // Bitmap pictures show at their goal size; what cannot be shown safely is left out.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QSizeF, shownSize);
    QTextDocument document;
    // Text on both sides shows that reading goes on properly after the picture's group and that no
    // hex digits leak into the text.
    rtf::read(wrap("before" + rtfBytes + "after"), document);
    QCOMPARE(rtf::documentText(document), "beforeafter");
    const QList<QTextImageFormat> images = imagesIn(document);
    // A row with a default QSizeF, whose sides are -1, means that no image may appear.
    if (shownSize.isEmpty()) {
        QVERIFY(images.isEmpty());
        return;
    }
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSizeF(images[0].width(), images[0].height()), shownSize);
    const QImage stored =
        document.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    // The stored image keeps its own 6 by 4 pixels; goal size and scaling affect only the width
    // and height in the image format.
    QCOMPARE(stored.size(), QSize(6, 4));
}

void TestRtfReader::hostileInput_data() {
    QTest::addColumn<QByteArray>("rtfBytes");
    QTest::addColumn<QString>("expected");

    constexpr int many = 100000;
    QByteArray fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < many; ++i)
        fonts += "{\\f" + QByteArray::number(i) + "\\fcharset204 F;}";
    QByteArray colours = "{\\rtf1{\\colortbl;";
    for (int i = 0; i < many; ++i)
        colours += "\\red1\\green2\\blue3;";
    // Each style is based on the next one and carries 200 toggles, so resolving \s0 walks all
    // 1000. The last, \s999, names a base that does not exist, which must simply end the chain.
    QByteArray styles = "{\\rtf1{\\stylesheet";
    for (int i = 0; i < 1000; ++i)
        styles += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number(i + 1) +
                  QByteArray("\\b\\i").repeated(100) + " S;}";

    QTest::newRow("100000 nested groups")
        << "{\\rtf1 " + QByteArray(many, '{') + "deep" + QByteArray(many, '}') + " end}"
        << "deep end";
    QTest::newRow("100000 unclosed groups") << "{\\rtf1 " + QByteArray(many, '{') + "open"
                                            << "open";
    // Skipped destinations must still be recognised 5000 groups down, so the handling of depth
    // cannot just give up on deep groups.
    QTest::newRow("destinations deep down")
        << "{\\rtf1 " + QByteArray(5000, '{') + "{\\*\\x hidden}{\\fonttbl x}a" +
               QByteArray(5000, '}') + "}"
        << "a";
    // The byte 0xE9 shows as "й" only if the very last font entry was found with its \fcharset204;
    // a lost entry would give "é".
    QTest::newRow("font table of 100000 entries") << fonts + "}\\f99999 \\'e9}"
                                                  << "й";
    QTest::newRow("colour table of 100000 entries") << colours + "}\\cf99999 x}"
                                                    << "x";
    QTest::newRow("styles chained 1000 deep") << styles + "}\\s0 x\\s999 y}"
                                              << "xy";
    // No index has a table behind it. Each has to fall back to defaults, which leaves 0xE9 as "é".
    QTest::newRow("indexes into missing tables")
        << QByteArray("{\\rtf1 \\f7\\cf9\\cb9\\highlight9\\s9\\cs9\\deff9 \\'e9}") << "é";
    QTest::newRow("megabyte control word") << "{\\rtf1 a\\" + QByteArray(1 << 20, 'x') + "99 b}"
                                           << "ab";
    QTest::newRow("megabyte parameter") << "{\\rtf1 a\\fs" + QByteArray(1 << 20, '9') + " b}"
                                        << "ab";
    // The announced skip is far longer than the input and takes "abc", then ends with the group.
    // The "x" is dropped because that brace also closed the document.
    QTest::newRow("huge uc") << QByteArray("{\\rtf1 \\uc2147483647\\u1044 abc}x") << "Д";
    // A null expected string makes hostileInput() check only that the final "z" was reached. It
    // must stay QString(), as "" would ask for empty text.
    QTest::newRow("100000 cells in a row")
        << "{\\rtf1\\intbl " + QByteArray("\\cell ").repeated(many) + "\\row" +
               QByteArray("x\\cell\\row ").repeated(1000) + "\\pard z}"
        << QString();
    QTest::newRow("hex escape cut at the end") << QByteArray("{\\rtf1 a\\'") << "a";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
    // All notes land after the single body paragraph, so the expected text is every "x" on one
    // line and then one "y" per line.
    QTest::newRow("100000 footnotes")
        << "{\\rtf1 " + QByteArray("x{\\footnote y}").repeated(many) + "}"
        << QString(many, u'x') + QString("\ny").repeated(many);
    QTest::newRow("100000 text boxes")
        << "{\\rtf1 " + QByteArray("{\\shp{\\*\\shpinst{\\shptxt b}}}").repeated(many) + "\\pard z}"
        << QString();
    QTest::newRow("picture cut at the end")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e") << "a";
}

void TestRtfReader::hostileInput() {
    // Hostile input is read to its end and shows what can be read; a hang is caught by the
    // test's time limit in CTest, and the reading's speed is the benchmarks' to measure.
    QFETCH(QByteArray, rtfBytes);
    QFETCH(QString, expected);
    const QString text = textOf(rtfBytes);
    if (!expected.isNull())
        QCOMPARE(text, expected);
    else
        QVERIFY(text.endsWith('z'));
}

void TestRtfReader::windows1251Table() {
    // Every Windows-1251 byte reads as Qt's own codec reads it, and writes back as the same byte.
#ifdef Q_OS_WIN
    QSKIP("Qt for Windows, built without ICU, has no Windows-1251 codec to compare with");
#endif
    // Stateless makes the decoder treat each byte on its own, so one byte cannot influence the
    // result for the next.
    QStringDecoder codec("windows-1251", QStringConverter::Flag::Stateless);
    QVERIFY(codec.isValid());
    for (int byte = 0; byte < 256; ++byte) {
        const char bytes[] = {char(byte)};
        const QString read = rtf::fromWindows1251(QByteArrayView(bytes, 1));
        QCOMPARE(read, codec.decode(QByteArrayView(bytes, 1)));
        // 0x98 is the one byte Windows-1251 leaves unassigned, so its reading is compared above
        // but it has no character to write back.
        if (byte != 0x98)
            QCOMPARE(rtf::windows1251Byte(read.front().unicode()), byte);
    }
}

// Rows have no expected column, because the document's own text is the expectation. They gather
// places where QTextDocument changes what it is given: it keeps blocks before and after a table,
// and some characters have a meaning of their own in it.
void TestRtfReader::plainTextKeepsTheDocumentsShape_data() {
    QTest::addColumn<QByteArray>("rtfBytes");

    const QByteArray row = "\\trowd\\cellx1000\\cellx2000";
    const QByteArray table = row + "\\intbl a\\cell b\\cell\\row";
    const QByteArray png = hex(encoded(sampleImage(), "PNG"));
    QTest::newRow("table first") << wrap(table);
    QTest::newRow("empty paragraph, then a table") << wrap("\\par" + table);
    QTest::newRow("table, then an empty paragraph") << wrap(table + "\\pard\\par");
    QTest::newRow("table, then a line break") << wrap(table + "\\pard\\line\\par");
    // These are CR, LF and the paragraph separator U+2029, then -560 and -559, which stand for
    // 0xFDD0 and 0xFDD1, the characters QTextDocument uses to mark where frames begin and end.
    QTest::newRow("separators in the text") << wrap("a\\u13?b\\u10?c\\u8233?d\\u-560?e\\u-559?f");
    QTest::newRow("carriage return and line feed together")
        << wrap("a\\'0d\\'0ab\\u13?\\u10?c{\\b\\'0d}\\'0ad");
    QTest::newRow("paragraph separator, then a table") << wrap("\\u8233?\\par" + table);
    QTest::newRow("picture alone before a table")
        << wrap("{\\pict\\pngblip " + png + "}\\par" + table);
    QTest::newRow("picture alone after a table")
        << wrap(table + "\\pard{\\pict\\pngblip " + png + "}");
    QTest::newRow("rows of different widths")
        << wrap(row + "\\intbl a\\cell\\row" + table + row + "\\intbl c\\cell\\row");
    QTest::newRow("more cells than Word allows")
        << wrap(row + "\\intbl" + QByteArray("x\\cell ").repeated(70) + "\\row");
    QTest::newRow("footnote after a table") << wrap("a{\\footnote b}\\par" + table);
    QTest::newRow("footnote inside a cell")
        << wrap(row + "\\intbl a{\\footnote b}\\cell c\\cell\\row");
    QTest::newRow("text box inside a cell")
        << wrap(row + "\\intbl a{\\shp{\\*\\shpinst{\\shptxt b\\par c}}}\\cell\\row");
    QTest::newRow("nothing at all") << QByteArray("{\\rtf1}");
    // -4 stands for 65532, U+FFFC, which QTextDocument itself puts in the text for an image, here
    // as an ordinary character.
    QTest::newRow("soft hyphen and object mark") << wrap("a\\-b\\u-4?c");
}

void TestRtfReader::plainTextKeepsTheDocumentsShape() {
    // Reading straight to plain text gives the lines the document's text gives, down to Qt's
    // empty blocks around tables.
    QFETCH(QByteArray, rtfBytes);
    QCOMPARE(rtf::readText(rtfBytes), textOf(rtfBytes));
}

void TestRtfReader::randomInputNeverBreaks() {
    // Any mix of RTF pieces reads without crashing or hanging.
    const QList<QByteArray> pieces = {
        "{",           "}",          "\\par ",       "\\cell ",    "\\row ",
        "\\trowd",     "\\cellx500", "\\intbl ",     "\\itap2",    "\\nestcell ",
        "\\pict",      "\\pngblip ", "\\dibitmap0 ", "\\wbitmap0", "\\picw99999",
        "\\bin5 ",     "\\u-10179 ", "\\u56832",     "\\uc3",      "\\'e9",
        "\\'",         "\\*",        "\\fonttbl",    "\\colortbl", "\\stylesheet",
        "\\s1",        "\\cs2",      "\\sbasedon1",  "\\f1",       "\\fcharset128",
        "\\red9;",     ";",          "text ",        "\\upr",      "\\ud",
        "\\field",     "\\fldrslt",  "\\v",          "\\b",        "89504e47",
        "\\plain",     "\\pard",     "\\sl-99999",   "\\fs-3",     "\\shp",
        "\\shpinst",   "\\shptxt ",  "\\shprslt ",   "\\do",       "\\dptxbxtext ",
        "\\footnote ", "\\chftn",    "\\ftnalt"};
    // The fixed seed gives the same 300 inputs on every run, so a failure can be repeated. Adding,
    // removing or moving pieces changes all of them.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = "{\\rtf1 ";
        const int count = random.bounded(1, 400);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random.bounded(int(pieces.size()))];
        QCOMPARE(rtf::readText(bytes), textOf(bytes));
    }
}

void TestRtfReader::replacesEarlierContent() {
    // Reading replaces what the document held and keeps the caller's default font.
    QTextDocument document;
    // 8 points differ from the 12 that RTF text gets by default, so the last check would notice
    // the reader setting a default font of its own.
    document.setDefaultFont(QFont("Arial", 8));
    document.setPlainText("old");
    rtf::read("{\\rtf1 new}", document);
    QCOMPARE(rtf::documentText(document), "new");
    QCOMPARE(document.defaultFont().pointSize(), 8);
}

// Rows come from the folder as it is at run time. A new sample needs no code, just an .rtf file
// and a .txt file with the same base name beside it.
void TestRtfReader::libreOfficeFiles_data() {
    QTest::addColumn<QString>("name");
    const QDir folder(ZORVANDEL_TEST_DATA "/rtf");
    const QStringList files = folder.entryList({"*.rtf"}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void TestRtfReader::libreOfficeFiles() {
    // Files written by LibreOffice read to the same text as LibreOffice's own text export.
    QFETCH(QString, name);
    QFile rtfFile(name);
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    // Dropping three characters takes off "rtf" but leaves the dot, so "a.rtf" becomes "a.txt".
    QFile textFile(name.chopped(3) + "txt");
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    // peek() leaves the read position at the start, so readAll() below still returns the whole
    // file with its header.
    QVERIFY(rtf::isRtf(rtfFile.peek(16)));
    QString expected = QString::fromUtf8(textFile.readAll());
    if (expected.startsWith(QChar::ByteOrderMark))
        expected.remove(0, 1);
    const QByteArray rtfBytes = rtfFile.readAll();
    QCOMPARE(words(textOf(rtfBytes)), words(expected));
    // Unlike the comparison with the exported text, which goes through words(), this one is exact:
    // both routes must agree on every line break and space.
    QCOMPARE(rtf::readText(rtfBytes), textOf(rtfBytes));
}

void TestRtfReader::libreOfficeTableAndPicture() {
    // LibreOffice's table and its shape picture come through as a table and an image, not text.
    QFile file(ZORVANDEL_TEST_DATA "/rtf/libreoffice-questions.rtf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    rtf::read(file.readAll(), document);
    const QTextCursor cell = document.find(QString::fromUtf8("Санкт-Петербург"));
    // Also fails cleanly when the text was not found, since a null cursor has no current table.
    QVERIFY(cell.currentTable());
    QCOMPARE(cell.currentTable()->rows(), 3);
    QCOMPARE(cell.currentTable()->columns(), 2);
    const QList<QTextImageFormat> images = imagesIn(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSizeF(images[0].width(), images[0].height()), QSizeF(32, 24));
    QVERIFY(document.find(QString::fromUtf8("столицей")).charFormat().fontWeight() == QFont::Bold);
}

// Supplies main() with an application object, which fonts and images in a QTextDocument rely on.
// The .moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file, and
// it has to come after that class.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
