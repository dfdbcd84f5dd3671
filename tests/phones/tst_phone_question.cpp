/*
 * Follows a question from its file to the HTML and picture that phones receive. Text rows are
 * written to a file and read through htmlOf; the result is either taken apart by scanPhoneHtml,
 * which reports the visible text and any violation, or compared exactly with expected HTML.
 * Generated images are saved as bitmaps and read back through readQuestionPicture, whose bytes are
 * decoded again to check format and size. The last two tests read text and picture together, with
 * a picture that cannot be loaded and with none. Tests make their own folders and the random
 * images use fixed seeds, so runs do not affect one another.
 */
#include "PhoneHtmlScan.h"
#include "base_reading/io/Errors.h"
#include "fakes/TestFiles.h"
#include "phones/question/PhonePicture.h"
#include "phones/question/PhoneQuestionHtml.h"
#include "phones/question/QuestionForPhones.h"
#include "question_base/picture/Bitmap.h"
#include "rtf/RtfSamples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace phones;

namespace {

// An unreadable fixture ends the whole run through qFatal. Returning empty bytes would hide the
// mistake, since an empty file is itself a valid question that gives one empty paragraph.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", qPrintable(path));
    return file.readAll();
}

QByteArray pngPicture() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The space after pngblip ends the control word. Without it the first hex digits of the PNG,
    // 89504, would be read as the word's numeric parameter.
    return "{\\pict\\pngblip " + encoded(image, "PNG").toHex() + "}";
}

// The question's HTML as the phones get it, its file read as the game reads it.
QString htmlOf(const QByteArray& questionFile) {
    // The folder has to outlive the read, so it is a named local and not a temporary inside the
    // call.
    BaseFolder folder;
    return readQuestionForPhones(folder.write(QStringLiteral("q.rtf"), questionFile), QString())
        .html;
}

// Smooth shading with grain, as a photo has: JPEG takes it in a fraction of PNG's bytes.
QImage photo(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run, so the choice between JPEG and PNG cannot
    // change from one run to the next.
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The grain is 0 to 23 and the shading at most 199, so a channel reaches 222 at most.
            // Past 255 qRgb would keep just the low byte, and bright areas would turn dark.
            const int noise = int(grain.bounded(24));
            image.setPixel(x, y,
                           qRgb(x * 200 / size.width() + noise, y * 200 / size.height() + noise,
                                (x + y) * 100 / (size.width() + size.height()) + noise));
        }
    return image;
}

// Areas of a few flat colours, as a diagram has: PNG takes it in a fraction of JPEG's bytes.
QImage drawing(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::blue);
    // The red area starts at the centre and takes a third of each side, so it stays inside the
    // image: for 4000 by 3000 it runs from 2000, 1500 to about 3333, 2500.
    painter.fillRect(QRect(QPoint(size.width() / 2, size.height() / 2), size / 3), Qt::red);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(QPoint(0, size.height() - 1), QPoint(size.width() - 1, 0));
    return image;
}

// Grain at every pixel with nothing to share between them: neither format makes it small.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator grain(11);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, grain.generate() | 0xff000000u);
    return image;
}

} // namespace

// Qt Test pairs a slot with its table by name, the table's slot ending in _data, so the two must
// be renamed together. A table runs before its test and gives one run per row.
class TestPhoneQuestion : public QObject {
    Q_OBJECT
private slots:
    void htmlKeepsToTheAllowedList_data();
    void htmlKeepsToTheAllowedList();
    void libreOfficeFiles_data();
    void libreOfficeFiles();
    void formattingIsWrittenHere_data();
    void formattingIsWrittenHere();
    void longTextIsCutUnderTheLimit_data();
    void longTextIsCutUnderTheLimit();
    void pictureFitsAPhone_data();
    void pictureFitsAPhone();
    void unreadablePictureLeavesTheText_data();
    void unreadablePictureLeavesTheText();
    void questionWithoutPicture();
};

// The text column holds what a reader would see: paragraphs are separated by a line end, and a
// line break within a paragraph counts as one too.
void TestPhoneQuestion::htmlKeepsToTheAllowedList_data() {
    QTest::addColumn<QByteArray>("questionFile");
    QTest::addColumn<QString>("text");

    // One table row of two cells, whose right edges lie at 1000 and 2000 twips.
    const QByteArray row = "\\trowd\\cellx1000\\cellx2000";
    constexpr int many = 100000;
    QTest::newRow("plain text") << QByteArray("What is 2 + 2?\nFour lines\n\nor fewer")
                                << "What is 2 + 2?\nFour lines\n\nor fewer";
    QTest::newRow("plain text with markup")
        << QByteArray("<b>not bold</b> & <script>alert('x')</script>")
        << "<b>not bold</b> & <script>alert('x')</script>";
    QTest::newRow("cyrillic in utf-8")
        << QString("Столица Франции?").toUtf8() << "Столица Франции?";
    // Nothing tells the reader the encoding. Read as UTF-8 the bytes are invalid, since 0xD1 opens
    // a two-byte character and the 0xF2 after it cannot continue one.
    QTest::newRow("cyrillic in windows-1251")
        << windows1251(QStringLiteral("Столица «Франции»?")) << "Столица «Франции»?";
    // Each escape is one byte of windows-1251: cf is П and f0 is р.
    QTest::newRow("cyrillic in rtf")
        << wrap("\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0") << "Привет, мир";
    QTest::newRow("every kind of formatting")
        << wrap("{\\b b}{\\i i}{\\ul u}{\\cf1 red}{\\fs400 big}{\\fs4 small}\\qc centred")
        << "biuredbigsmallcentred";
    QTest::newRow("table") << wrap("before\\par" + row +
                                   "\\pard\\intbl a\\cell b\\cell\\row\\pard after\\par")
                           << "before\na\nb\nafter";
    // The nonesttables group is meant for readers that cannot nest tables. Its paragraph must be
    // skipped, or an empty line would appear between in2 and tail.
    QTest::newRow("nested table")
        << wrap(row + "\\pard\\intbl outer\\par\\itap2 in1\\nestcell in2\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}"
                      "{\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell last\\cell\\row")
        << "outer\nin1\nin2\ntail\nlast";
    // The box's words stand in the file twice, in shptxt and again in shprslt for older readers,
    // and must be shown once.
    QTest::newRow("text box")
        << wrap("Before{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}"
                "{\\shptxt\\pard Box one\\par Box two\\par}}"
                "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext Box one\\par Box two\\par}}}}"
                "after\\par")
        << "Before\nBox one\nBox two\nafter";
    // The group is marked as one a reader may ignore, yet the box's words inside it are wanted.
    // The words after dpxsize100 lie outside dptxbxtext and are dropped.
    QTest::newRow("frame of an old text box")
        << wrap("a\\par{\\*\\do\\dobxcolumn\\dobypara\\dodhgt8192\\dptxbx\\dpx0\\dpy0"
                "{\\dptxbxtext\\pard In the box\\par}\\dpxsize100 not text}b")
        << "a\nIn the box\nb";
    // The note's mark becomes the number 1 in both places, and the note itself moves behind the
    // last paragraph.
    QTest::newRow("footnote") << wrap("Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn}"
                                      " Note.}, more.\\par Last\\par")
                              << "Text1, more.\nLast\n1 Note.";
    // The address lives in the field's instruction, which is dropped; the field's result is the
    // part that is shown.
    QTest::newRow("hyperlink field")
        << wrap("{\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\" \\\\o \"tip\"}"
                "{\\fldrslt{\\ul\\cf2 click}}}")
        << "click";
    QTest::newRow("object") << wrap("{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}"
                                    "{\\result shown}}")
                            << "shown";
    QTest::newRow("picture") << wrap("before" + pngPicture() + "after") << "beforeafter";
    // The picture goes but its paragraph stays, hence the empty first line.
    QTest::newRow("picture alone") << wrap(pngPicture() + "\\par text") << "\ntext";
    QTest::newRow("script in the text")
        << wrap("<script>alert(1)</script>") << "<script>alert(1)</script>";
    QTest::newRow("quotes and a handler")
        << wrap("say \"hi\" and 'bye' <img src=x onerror=alert(1)>")
        << "say \"hi\" and 'bye' <img src=x onerror=alert(1)>";
    QTest::newRow("javascript in the text")
        << wrap("javascript:alert(document.cookie)") << "javascript:alert(document.cookie)";
    QTest::newRow("entities in the text")
        << wrap("&lt;b&gt; &amp; &#60;") << "&lt;b&gt; &amp; &#60;";
    // The first paragraph is a, b and an empty line, which gives two line ends; the third one
    // separates it from c.
    QTest::newRow("line breaks") << wrap("a\\line b\\line\\par c") << "a\nb\n\nc";
    QTest::newRow("tab") << wrap("a\\tab b") << "a\tb";
    // Characters 1, 127 and 155 are dropped. The question mark after each is the fallback for
    // readers without Unicode and is skipped as well.
    QTest::newRow("control characters") << wrap("a\\u1?b\\u127?c\\u155?d") << "abcd";
    // RTF writes UTF-16 units as signed 16-bit numbers: -10179 + 65536 is 0xD83D and -8704 + 65536
    // is 0xDE00, together one character of four UTF-8 bytes.
    QTest::newRow("surrogate pair")
        << wrap("\\u-10179?\\u-8704?") << QString::fromUtf8("\xF0\x9F\x98\x80");
    // 56832 is 0xDE00, a low half with no high half before it, so the replacement character takes
    // its place.
    QTest::newRow("lone surrogate") << wrap("x\\u56832?") << QString::fromUtf16(u"x\uFFFD");
    // A reader that called itself once per group could run out of stack at this depth.
    QTest::newRow("100000 nested groups")
        << "{\\rtf1 " + QByteArray(many, '{') + "deep" + QByteArray(many, '}') + " end}"
        << "deep end";
    QTest::newRow("100000 unclosed groups") << "{\\rtf1 " + QByteArray(many, '{') + "open"
                                            << "open";
    // The 100000 empty cells come down to 63 empty paragraphs: 62 line ends between them and one
    // more before z.
    QTest::newRow("100000 cells in a row")
        << "{\\rtf1\\intbl " + QByteArray("\\cell ").repeated(many) + "\\row\\pard z}"
        << QString(62, u'\n') + "\nz";
    // ZORVANDEL_TEST_DATA has to be a string literal, because the compiler joins it to the path
    // that follows.
    const QDir hostile(QStringLiteral(ZORVANDEL_TEST_DATA "/hardening/rtf"));
    QTest::newRow("cut off in an escape")
        << contentOf(hostile.filePath(QStringLiteral("cut_off_in_escape.rtf"))) << "А";
    QTest::newRow("1100 nested groups")
        << contentOf(hostile.filePath(QStringLiteral("nested_1100_groups.rtf"))) << "adeep b";
}

void TestPhoneQuestion::htmlKeepsToTheAllowedList() {
    // Whatever the question file holds, the phone gets only the allowed tags and its text.
    QFETCH(QByteArray, questionFile);
    QFETCH(QString, text);
    const QString html = htmlOf(questionFile);
    const PhoneHtmlScan scan = scanPhoneHtml(html);
    // The start of the HTML goes into the failure message, cut at 2000 characters to keep a huge
    // row readable.
    QVERIFY2(scan.violation.isEmpty(), qPrintable(scan.violation + u'\n' + html.left(2000)));
    QCOMPARE(scan.text, text);
    // The limit counts UTF-8 bytes. A Cyrillic letter is one QChar but two bytes, so html.size()
    // would give too small a number.
    QVERIFY(html.toUtf8().size() <= MaxQuestionHtmlSize);
}

void TestPhoneQuestion::libreOfficeFiles_data() {
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(ZORVANDEL_TEST_DATA "/rtf"));
    // Rows come from the folder's content: an added RTF file is tested at once and needs a text
    // export of the same name beside it, or contentOf ends the run.
    for (const QString& name : folder.entryList({QStringLiteral("*.rtf")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestPhoneQuestion::libreOfficeFiles() {
    // A word processor's question shows the words LibreOffice's own text export shows, in order.
    QFETCH(QString, path);
    const QString html = htmlOf(contentOf(path));
    const PhoneHtmlScan scan = scanPhoneHtml(html);
    QVERIFY2(scan.violation.isEmpty(), qPrintable(scan.violation));
    // Dropping three characters leaves the dot, so name.rtf becomes name.txt.
    QString expected = QString::fromUtf8(contentOf(path.chopped(3) + "txt"));
    // A byte order mark is not white space to the expression below and would stick to the first
    // word.
    expected.remove(QChar::ByteOrderMark);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Splitting at white space leaves the words and their order to compare, since the export lays
    // out paragraphs and table cells in its own way.
    QCOMPARE(scan.text.split(space, Qt::SkipEmptyParts), expected.split(space, Qt::SkipEmptyParts));
}

// The HTML is matched to the letter, so the order of nested tags, the quotes and the spelling of
// styles are all part of what these rows fix.
void TestPhoneQuestion::formattingIsWrittenHere_data() {
    QTest::addColumn<QByteArray>("questionFile");
    QTest::addColumn<QString>("html");

    const QByteArray row = "\\trowd\\cellx1000\\cellx2000";
    QTest::newRow("bold") << wrap("a {\\b b} c") << "<p>a <b>b</b> c</p>";
    QTest::newRow("italic") << wrap("a {\\i b} c") << "<p>a <i>b</i> c</p>";
    QTest::newRow("underline") << wrap("a {\\ul b} c") << "<p>a <u>b</u> c</p>";
    QTest::newRow("wavy underline") << wrap("{\\ulwave b}") << "<p><u>b</u></p>";
    // Nesting has a fixed order, whatever the order in the file: bold outside, then italic, then
    // underline. A span for colour or size goes around them, as the row with colour and size
    // shows.
    QTest::newRow("all three") << wrap("{\\b\\i\\ul x}") << "<p><b><i><u>x</u></i></b></p>";
    // Colours are indexes into the file's colour table: 1 gives red and 2 gives blue in these
    // rows, while 0 is the automatic colour and leaves no style.
    QTest::newRow("colour") << wrap("a {\\cf1 red}")
                            << R"(<p>a <span style="color:#ff0000">red</span></p>)";
    QTest::newRow("automatic colour") << wrap("{\\cf0 x}") << "<p>x</p>";
    QTest::newRow("background left out") << wrap("{\\highlight2\\cb1 x}") << "<p>x</p>";
    // RTF sizes are half-points. The body is 24, so 36 / 24 gives 150%.
    QTest::newRow("larger") << wrap("body text {\\fs36 big}")
                            << R"(<p>body text <span style="font-size:150%">big</span></p>)";
    // 400 / 24 would be over 1600%, so the cap of 200% applies.
    QTest::newRow("200 pt heading capped")
        << wrap("{\\fs400 Title}\\par the body of the question")
        << R"(<p><span style="font-size:200%">Title</span></p><p>the body of the question</p>)";
    // 4 / 24 would be unreadable on a phone, so text smaller than the body gets no size at all.
    QTest::newRow("2 pt note as large as the body")
        << wrap("{\\fs4 tiny} body text") << R"(<p>tiny body text</p>)";
    // The body size is taken from the question's own text. Against a fixed 24 the words at 40
    // would get 167%; here they are the body, and the smaller word is left at its size.
    QTest::newRow("body set large")
        << wrap("\\fs40 all large {\\fs20 half}") << R"(<p>all large half</p>)";
    QTest::newRow("colour and size")
        << wrap("{\\b\\cf2\\fs48 x} body text")
        << R"(<p><span style="color:#0000ff;font-size:200%"><b>x</b></span> body text</p>)";
    QTest::newRow("fonts left out") << wrap("a{\\f1 b}") << "<p>ab</p>";
    QTest::newRow("strike and superscript left out")
        << wrap("{\\strike s}{\\super 2}") << "<p>s2</p>";
    QTest::newRow("left") << wrap("\\ql x") << "<p>x</p>";
    QTest::newRow("centred") << wrap("\\qc x") << R"(<p style="text-align:center">x</p>)";
    QTest::newRow("right") << wrap("\\qr x") << R"(<p style="text-align:right">x</p>)";
    QTest::newRow("justified") << wrap("\\qj x") << R"(<p style="text-align:justify">x</p>)";
    QTest::newRow("indents left out") << wrap("\\li600\\sb300 x") << "<p>x</p>";
    // A browser gives an empty paragraph no height, so a break inside it keeps the blank line
    // visible.
    QTest::newRow("empty paragraph") << wrap("a\\par\\par b") << "<p>a</p><p><br></p><p>b</p>";
    QTest::newRow("line break") << wrap("a\\line b") << "<p>a<br>b</p>";
    // Browsers do not show a single break at the end of a paragraph as an empty line, so a second
    // one follows it.
    QTest::newRow("line break ending a paragraph")
        << wrap("a\\line\\par b") << "<p>a<br><br></p><p>b</p>";
    QTest::newRow("escapes") << wrap("<&>\"'") << "<p>&lt;&amp;&gt;&quot;&#39;</p>";
    // No link is written. The blue and the underline come from the formatting of the field's
    // result.
    QTest::newRow("link keeps its text")
        << wrap("{\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt{\\ul\\cf2 "
                "link}}}")
        << R"(<p><span style="color:#0000ff"><u>link</u></span></p>)";
    QTest::newRow("picture left out") << wrap("a" + pngPicture() + "b") << "<p>ab</p>";
    // The pard before the second cell resets the alignment, so the centring of the first does not
    // carry over.
    QTest::newRow("table cells as paragraphs")
        << wrap(row + "\\pard\\intbl\\qc{\\b a}\\cell\\pard\\intbl b\\cell\\row")
        << R"(<p style="text-align:center"><b>a</b></p><p>b</p>)";
    // A carriage return with its line feed counts as one paragraph end, not two.
    QTest::newRow("plain text") << QByteArray("a < b\r\nc") << "<p>a &lt; b</p><p>c</p>";
    QTest::newRow("empty file") << QByteArray() << "<p><br></p>";
}

void TestPhoneQuestion::formattingIsWrittenHere() {
    // Bold, italic, underline, colour, relative size and alignment are kept, written by our code.
    QFETCH(QByteArray, questionFile);
    QFETCH(QString, html);
    QCOMPARE(htmlOf(questionFile), html);
}

// The ending column names where the cut is expected: "paragraph" puts the mark in a paragraph of
// its own, "within" puts it after text in the same paragraph, and "whole" means no cut.
void TestPhoneQuestion::longTextIsCutUnderTheLimit_data() {
    QTest::addColumn<QByteArray>("questionFile");
    QTest::addColumn<QString>("wholeText");
    QTest::addColumn<QString>("ending");

    QString lines;
    // size() counts UTF-16 units, so the file is larger than 1 MB once its Cyrillic letters take
    // two bytes each.
    for (int line = 1; lines.size() < 1024 * 1024; ++line)
        lines += QStringLiteral("Строка номер %1 & <ещё>\n").arg(line);
    lines.chop(1);
    // <p>, </p> and the text make the HTML: the longest that is not cut, and one more.
    const qsizetype longestWhole = MaxQuestionHtmlSize - 7;
    // Each smile is two UTF-16 units and four UTF-8 bytes, so a cut at an arbitrary unit could
    // leave half a character.
    const QString smiles = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(300000);
    QByteArray rows;
    for (int row = 0; row < 2000; ++row)
        rows += "\\trowd\\cellx1000\\cellx2000\\pard\\intbl cell " + QByteArray::number(row) +
                "\\cell next\\cell\\row";

    QTest::newRow("1 MB of lines") << lines.toUtf8() << lines << "paragraph";
    QTest::newRow("1 MB paragraph")
        << wrap(QByteArray(1024 * 1024, 'x')) << QString(1024 * 1024, u'x') << "within";
    // Each sign grows to a four-byte entity, 400000 bytes in all, and the cut must not split an
    // entity.
    QTest::newRow("paragraph of escapes")
        << QByteArray(100000, '<') << QString(100000, u'<') << "within";
    QTest::newRow("paragraph of surrogate pairs") << smiles.toUtf8() << smiles << "within";
    // Leaving out the whole long paragraph would show little but the title, so the cut has to go
    // inside it.
    QTest::newRow("long paragraph after a title") << QByteArray("Title\n" + QByteArray(100000, 'x'))
                                                  << "Title\n" + QString(100000, u'x') << "within";
    // Bold, colour and size open and close 20000 times, so the cut must still leave the tags
    // balanced.
    QTest::newRow("formatted paragraph")
        << wrap(QByteArray("{\\b\\cf1\\fs30 bold} plain ").repeated(20000))
        << QStringLiteral("bold plain ").repeated(20000).trimmed() << "within";
    // The null QString tells the test to skip the comparison with the whole text.
    QTest::newRow("table of 2000 rows") << wrap(rows) << QString() << "paragraph";
    // Each letter is one byte and needs no escape, so the limit is filled to the last byte and
    // still counts as fitting.
    QTest::newRow("exactly at the limit")
        << QByteArray(longestWhole, 'a') << QString(longestWhole, u'a') << "whole";
    QTest::newRow("one byte over the limit")
        << QByteArray(longestWhole + 1, 'a') << QString(longestWhole + 1, u'a') << "within";
}

void TestPhoneQuestion::longTextIsCutUnderTheLimit() {
    // A text too long for a phone is cut under the limit at a paragraph or a whole character.
    QFETCH(QByteArray, questionFile);
    QFETCH(QString, wholeText);
    QFETCH(QString, ending);
    const QString html = htmlOf(questionFile);
    QVERIFY(html.toUtf8().size() <= MaxQuestionHtmlSize);
    const PhoneHtmlScan scan = scanPhoneHtml(html);
    QVERIFY2(scan.violation.isEmpty(), qPrintable(scan.violation));
    if (ending == u"whole") {
        QCOMPARE(html.toUtf8().size(), MaxQuestionHtmlSize);
        QCOMPARE(scan.text, wholeText);
        return;
    }
    QVERIFY(scan.text.endsWith(CutMark));
    QString shown = scan.text.chopped(CutMark.size());
    if (ending == u"paragraph") {
        // The mark stands alone in the last paragraph, so the scanned text has a paragraph
        // separator before it. That separator is taken off so that what remains can be matched
        // with the start of the original.
        QVERIFY(html.endsWith(QStringLiteral("<p>") + CutMark + QStringLiteral("</p>")));
        QVERIFY(shown.endsWith(u'\n'));
        shown.chop(1);
    } else {
        QVERIFY(html.endsWith(CutMark + QStringLiteral("</p>")));
        QVERIFY(!html.endsWith(QStringLiteral("<p>") + CutMark + QStringLiteral("</p>")));
    }
    // Most of the room holds the text, not a cut made early.
    QVERIFY(html.toUtf8().size() > MaxQuestionHtmlSize * 9 / 10);
    // Null, unlike an empty string, means that the row gave no text to compare with.
    if (wholeText.isNull())
        return;
    QVERIFY(wholeText.startsWith(shown));
    // The original must go on with a line end right after the part shown, which proves that no
    // line was cut in the middle.
    if (ending == u"paragraph")
        QCOMPARE(wholeText[shown.size()], u'\n');
}

void TestPhoneQuestion::pictureFitsAPhone_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("contentType");
    // Empty when the picture had to be made smaller still to fit the limit.
    QTest::addColumn<QSize>("shownSize");

    // The longer side becomes 1024 and the other follows: 2000 * 1024 / 3000 is 682.67, rounded
    // down to 682.
    QTest::newRow("large photo") << photo(QSize(3000, 2000)) << QByteArray("image/jpeg")
                                 << QSize(1024, 682);
    // A picture already within the limit keeps its size and is not enlarged.
    QTest::newRow("small photo") << photo(QSize(300, 200)) << QByteArray("image/jpeg")
                                 << QSize(300, 200);
    QTest::newRow("large drawing")
        << drawing(QSize(4000, 3000)) << QByteArray("image/png") << QSize(1024, 768);
    // Here the height is the longer side: 768 * 1024 / 3072 is 256.
    QTest::newRow("tall drawing") << drawing(QSize(768, 3072)) << QByteArray("image/png")
                                  << QSize(256, 1024);
    QTest::newRow("small drawing")
        << drawing(QSize(320, 240)) << QByteArray("image/png") << QSize(320, 240);
    QTest::newRow("noise") << noise(QSize(2048, 2048)) << QByteArray("image/jpeg") << QSize();
}

void TestPhoneQuestion::pictureFitsAPhone() {
    // A question's bitmap reaches a phone at most 1024 pixels long, under the byte limit, as
    // JPEG when a photo, as PNG when a drawing.
    QFETCH(QImage, image);
    QFETCH(QByteArray, contentType);
    QFETCH(QSize, shownSize);
    BaseFolder folder;
    const QString path = folder.path(QStringLiteral("picture.bmp"));
    QVERIFY(image.save(path, "BMP"));
    const QuestionPicture read = readQuestionPicture(path);
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    // A failed QVERIFY returns from the test, so the lines below may dereference the picture.
    QVERIFY(read.picture);
    QCOMPARE(read.picture->contentType, contentType);
    QVERIFY(read.picture->bytes.size() <= MaxPictureBytes);
    // The bytes must agree with the declared type: a PNG file starts with 0x89 and PNG, a JPEG
    // file with FF D8.
    QVERIFY(read.picture->bytes.startsWith(contentType == "image/png" ? "\x89PNG" : "\xFF\xD8"));
    const QImage shown = QImage::fromData(read.picture->bytes);
    QVERIFY(!shown.isNull());
    QVERIFY(std::max(shown.width(), shown.height()) <= MaxPictureSide);
    // A default QSize counts as empty, so the noise row is held to the limits alone and not to an
    // exact size.
    if (!shownSize.isEmpty())
        QCOMPARE(shown.size(), shownSize);
}

void TestPhoneQuestion::unreadablePictureLeavesTheText_data() {
    QTest::addColumn<QByteArray>("pictureFile");

    QTest::newRow("not a bitmap") << QByteArray("GIF89a, not a bitmap at all");
    QTest::newRow("cut in half") << contentOf(
        QStringLiteral(ZORVANDEL_TEST_DATA "/hardening/bitmap/invalid_cut_in_half.bmp"));
    // Empty bytes stand for a file that is never written: the test then uses a path with nothing
    // at it.
    QTest::newRow("missing") << QByteArray();
}

void TestPhoneQuestion::unreadablePictureLeavesTheText() {
    // A picture the game cannot read leaves the phones the text, with the game's own message.
    QFETCH(QByteArray, pictureFile);
    BaseFolder folder;
    const QString text = folder.write(QStringLiteral("q.txt"), "The question");
    const QString picture = pictureFile.isEmpty()
                                ? folder.path(QStringLiteral("missing.bmp"))
                                : folder.write(QStringLiteral("picture.bmp"), pictureFile);
    QString message;
    try {
        // The expected message is taken from the game's own loader, so its wording is not repeated
        // here. If the loader accepted the file, message would stay empty and the check below
        // would fail.
        loadBitmap(picture);
    } catch (const GameFailure& failure) {
        message = failure.message();
    }
    QVERIFY(!message.isEmpty());
    const QuestionForPhones question = readQuestionForPhones(text, picture);
    QCOMPARE(question.html, "<p>The question</p>");
    QVERIFY(!question.picture.picture);
    QCOMPARE(question.picture.failure, message);
}

void TestPhoneQuestion::questionWithoutPicture() {
    // A question that names no picture gives the phones none, and no failure.
    BaseFolder folder;
    const QuestionForPhones question =
        readQuestionForPhones(folder.write(QStringLiteral("q.txt"), "Text"), QString());
    QCOMPARE(question.html, "<p>Text</p>");
    QVERIFY(!question.picture.picture);
    // An empty failure is what tells a question without a picture from one whose picture could not
    // be read; in both cases there is no picture.
    QVERIFY(question.picture.failure.isEmpty());
}

// This main creates an application object before the tests run, a GUI one when Qt GUI is linked
// in.
QTEST_MAIN(TestPhoneQuestion)
#include "tst_phone_question.moc"
