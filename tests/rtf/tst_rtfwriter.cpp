/*
 * Tests the RTF writer by building QTextDocuments in memory, passing them through rtf::write and
 * inspecting either the bytes or what rtf::read makes of them. Small functions append one kind of
 * content at a cursor, and makeDocument joins them into a document; data rows carry the same
 * functions as values. For comparison a document is reduced to text lines by summary(), after
 * showListsAsText() has rewritten the expected copy where lists occur. The last test hands a file
 * with all shared parts to LibreOffice and compares the words that come back.
 */
#include "FormatDescriptions.h"
#include "rtf/document/DocumentText.h"
#include "rtf/document/RtfReader.h"
#include "rtf/write/RtfWriter.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <vector>

namespace {

// Writes a part of a document at the cursor and leaves the cursor at the document's end, so
// that parts can follow each other in one document.
using DocumentPart = void (*)(QTextCursor&);

// Takes a plain function pointer, which a lambda without captures converts to, so a format can be
// built inside an initializer list.
QTextCharFormat formatWith(void (*set)(QTextCharFormat&)) {
    QTextCharFormat format;
    set(format);
    return format;
}

void plainText(QTextCursor& cursor) {
    cursor.insertText("Plain text, nothing more.");
}

void everyCharacterFormat(QTextCursor& cursor) {
    // Neighbouring runs differ in format, so Qt keeps them as separate fragments. The sizes
    // include 10.5 points because RTF counts in half-points: it becomes 21, still a whole number.
    const std::vector<std::pair<QString, QTextCharFormat>> runs = {
        {"normal ", {}},
        {"bold ", formatWith([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); })},
        {"italic ", formatWith([](QTextCharFormat& f) { f.setFontItalic(true); })},
        {"underline ", formatWith([](QTextCharFormat& f) { f.setFontUnderline(true); })},
        {"dotted ",
         formatWith([](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::DotLine); })},
        {"wave ", formatWith([](QTextCharFormat& f) {
             f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
         })},
        {"strike ", formatWith([](QTextCharFormat& f) { f.setFontStrikeOut(true); })},
        {"super", formatWith([](QTextCharFormat& f) {
             f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         })},
        {"sub ", formatWith([](QTextCharFormat& f) {
             f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
         })},
        {"red ", formatWith([](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); })},
        {"highlighted ",
         formatWith([](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); })},
        {"serif ", formatWith([](QTextCharFormat& f) {
             f.setFontFamilies({"Liberation Serif"});
             f.setFontPointSize(15);
         })},
        {"small ", formatWith([](QTextCharFormat& f) { f.setFontPointSize(10.5); })},
        {"all at once", formatWith([](QTextCharFormat& f) {
             f.setFontWeight(QFont::Bold);
             f.setFontItalic(true);
             f.setFontUnderline(true);
             f.setFontStrikeOut(true);
             f.setForeground(QColor(0, 0, 255));
             f.setBackground(QColor(0, 255, 0));
             f.setFontFamilies({"Liberation Mono"});
             f.setFontPointSize(8);
         })},
    };
    for (const auto& [text, format] : runs)
        cursor.insertText(text, format);
}

void cyrillicLatinAndEmoji(QTextCursor& cursor) {
    cursor.insertText(QString::fromUtf8("Съешь же ещё этих мягких булок — and tea "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The four escaped bytes are one character, U+1F600, which QString holds as two UTF-16 units.
    cursor.insertText(QString::fromUtf8("№ 5 «Ёлка» \xF0\x9F\x98\x80 ☕ Ωµ€ ﬁ"), bold);
    // With no format given, the text takes that of the character before the cursor, so this run
    // stays bold. U+2028 breaks the line inside the paragraph and starts no new block.
    cursor.insertText(QString::fromUtf8(" \\ {braces} \ttab\u2028line"));
}

void bulletedList(QTextCursor& cursor) {
    cursor.insertText("Shopping:");
    cursor.insertBlock();
    // The current block becomes the first item. Each later insertBlock() without arguments copies
    // the block format, list membership included, and so adds another item.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QString::fromUtf8("хлеб"));
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("milk", bold);
    // The empty format is needed: without it the text would continue the bold of "milk".
    cursor.insertText(" and more", {});
    cursor.insertBlock();
    cursor.insertText("tea");
}

void numberedList(QTextCursor& cursor) {
    cursor.insertText("Steps:");
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText("first");
    cursor.insertBlock();
    cursor.insertText("second");
    cursor.insertBlock();
    cursor.insertText("third");
    // A fresh block format belongs to no list, so this block leaves the decimal list and
    // createList() below starts a second one, with markers "(a)" and "(b)".
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat lettered;
    lettered.setStyle(QTextListFormat::ListLowerAlpha);
    lettered.setNumberPrefix("(");
    lettered.setNumberSuffix(")");
    cursor.createList(lettered);
    cursor.insertText("alpha");
    cursor.insertBlock();
    cursor.insertText("beta");
}

void table(QTextCursor& cursor) {
    cursor.insertText("Capitals:");
    cursor.insertBlock();
    QTextTable* capitals = cursor.insertTable(3, 2);
    const QStringList cells = {
        "Country", "Capital", QString::fromUtf8("Россия"), QString::fromUtf8("Москва"),
        "France",  "Paris"};
    // Cells are filled row by row: i = 3 gives row 1, column 1, which receives the fourth string.
    // The first two strings form the bold heading row.
    for (int i = 0; i < cells.size(); ++i) {
        QTextCursor cell = capitals->cellAt(i / 2, i % 2).firstCursorPosition();
        QTextCharFormat format;
        if (i < 2)
            format.setFontWeight(QFont::Bold);
        cell.insertText(cells[i], format);
    }
    // Gives the cell holding "Paris" a second paragraph with its own alignment, so a cell with
    // more than one block is covered.
    QTextCursor last = capitals->cellAt(2, 1).lastCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    last.insertBlock(centred);
    last.insertText("second paragraph");
    // insertTable() leaves the cursor inside the table; without this move the closing text would
    // land in a cell.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("After the table.");
}

QImage sampleImage() {
    // Each pixel has its own colour, so swapped axes or reordered rows change the checksum in
    // describeImage(). The largest values, 5 * 40 = 200 and 3 * 60 = 180, stay within a colour
    // channel.
    QImage image(6, 4, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, 128, 255));
    return image;
}

void image(QTextCursor& cursor) {
    QTextDocument& document = *cursor.document();
    // Image formats refer to pixels by name only, so the resource must be registered under the
    // same name that both formats below use.
    document.addResource(QTextDocument::ImageResource, QUrl("sample.png"), sampleImage());
    cursor.insertText("before ");
    QTextImageFormat sized;
    sized.setName("sample.png");
    sized.setWidth(30);
    sized.setHeight(20);
    cursor.insertImage(sized);
    cursor.insertText(" between ");
    // No width or height is set, so this use of the picture is shown at its pixel size, 6 by 4,
    // beside the one scaled to 30 by 20.
    QTextImageFormat natural;
    natural.setName("sample.png");
    cursor.insertImage(natural);
    cursor.insertText(" after");
}

void emptyParagraphs(QTextCursor& cursor) {
    // The result is five blocks: empty, "one", empty, "two", empty. Empty paragraphs thus occur at
    // the start, in the middle and at the end.
    cursor.insertBlock();
    cursor.insertText("one");
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText("two");
    cursor.insertBlock();
}

void paragraphFormats(QTextCursor& cursor) {
    const auto paragraph = [&cursor](const QString& text, void (*set)(QTextBlockFormat&)) {
        QTextBlockFormat format;
        set(format);
        // Replaces the whole format instead of merging into it, because insertBlock() below copies
        // the previous paragraph's settings to the next block.
        cursor.setBlockFormat(format);
        cursor.insertText(text);
        cursor.insertBlock();
    };
    paragraph("centred", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); });
    paragraph("right", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); });
    paragraph("justified", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); });
    paragraph("indented", [](QTextBlockFormat& f) {
        f.setLeftMargin(20);
        f.setRightMargin(10);
        // A hanging indent: the first line starts at 20 - 10 = 10, the following lines at 20.
        f.setTextIndent(-10);
    });
    paragraph("spaced", [](QTextBlockFormat& f) {
        f.setTopMargin(10);
        f.setBottomMargin(20);
    });
    paragraph("one and a half lines", [](QTextBlockFormat& f) {
        f.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    });
    paragraph("indent level", [](QTextBlockFormat& f) { f.setIndent(1); });
    // Clears the indent level that the last insertBlock() carried over.
    cursor.setBlockFormat({});
    cursor.insertText("plain again");
}

const QList<std::pair<const char*, DocumentPart>>& everyPart() {
    // Both the round trip and the LibreOffice test take their content from this list, so a part
    // added here is covered by both. A part must leave the cursor at the document's end, or the
    // next one is inserted in the wrong place.
    static const QList<std::pair<const char*, DocumentPart>> parts = {
        {"plain", plainText},
        {"every character format", everyCharacterFormat},
        {"Cyrillic, Latin and emoji", cyrillicLatinAndEmoji},
        {"bulleted list", bulletedList},
        {"numbered list", numberedList},
        {"table", table},
        {"image", image},
        {"empty paragraphs", emptyParagraphs},
        {"paragraph formats", paragraphFormats},
    };
    return parts;
}

void makeDocument(QTextDocument& document, const QList<DocumentPart>& parts) {
    // A fixed default font gives text without a family or size of its own the same description on
    // every machine.
    document.setDefaultFont(QFont("Liberation Sans", 12));
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Empty formats keep a part from inheriting the previous one's list, alignment or bold.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        parts[i](cursor);
    }
}

// What a reader that knows no lists shows of a list item: its marker and a tab before the text,
// in the format of the item's first character, hanging in the list's indent.
void showListsAsText(QTextDocument& document) {
    struct Item {
        int blockNumber;
        QString marker;
    };
    // Markers are collected before any block leaves its list, since removing an item renumbers the
    // rest: with "1." gone, the second item would call itself "1." too. Block numbers stay valid
    // meanwhile, because the second loop only inserts text within blocks.
    std::vector<Item> items;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList()) {
            const bool bullet = list->format().style() == QTextListFormat::ListDisc;
            items.push_back({block.blockNumber(), bullet ? QString(u'•') : list->itemText(block)});
        }
    }
    for (const Item& item : items) {
        const QTextBlock block = document.findBlockByNumber(item.blockNumber);
        QTextList* list = block.textList();
        // Read before remove(), because Qt deletes a list once its last item is gone.
        const int levels = list->format().indent();
        // Copied before remove(), which turns the list's indent into a block indent. Setting this
        // copy afterwards discards that, so the indent is counted once, through the left margin.
        QTextBlockFormat format = block.blockFormat();
        list->remove(block);
        // The copy still names the list; without this, setting it would put the block back in.
        format.setObjectIndex(-1);
        // With Qt's default indent width of 40, an item at level 1 gets a left margin of 40 and a
        // first-line indent of -40, so the marker starts at 0.
        format.setLeftMargin(format.leftMargin() + levels * document.indentWidth());
        format.setTextIndent(format.textIndent() - document.indentWidth());
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
        // An item without text has no fragment to take a format from, so the block's own character
        // format serves instead.
        QTextCharFormat markerFormat = block.charFormat();
        if (block.begin() != block.end())
            markerFormat = block.begin().fragment().charFormat();
        cursor.insertText(item.marker + u'\t', markerFormat);
    }
}

// A format as the document shows it: family and size come from the default font when unset.
QString describeShown(QTextCharFormat format, const QTextDocument& document) {
    // One document may state the default font on each run and another leave it unset; filling the
    // gaps makes both describe alike. The format is a by-value copy, so the document does not
    // change.
    if (format.fontFamilies().toStringList().isEmpty())
        format.setFontFamilies({document.defaultFont().family()});
    if (!format.hasProperty(QTextFormat::FontPointSize))
        format.setFontPointSize(document.defaultFont().pointSizeF());
    return describe(format);
}

QString describeShown(QTextBlockFormat format, const QTextDocument& document) {
    // Indent levels and margins can express the same position: level 1 with no margin and level 0
    // with a margin of 40 both come out as 40 at an indent width of 40.
    format.setLeftMargin(format.leftMargin() + format.indent() * document.indentWidth());
    format.setIndent(0);
    return describe(format);
}

QString describeImage(const QTextImageFormat& format, const QTextDocument& document) {
    // Converting to one pixel format makes the checksum depend on the pixels and not on how the
    // image was stored. At four bytes per pixel the rows need no padding, so no stray bytes enter
    // the checksum.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name()))
                             .value<QImage>()
                             .convertToFormat(QImage::Format_ARGB32);
    // Without an explicit width the image's own size counts, so a picture with no stated size and
    // one stated at exactly its pixel size are described alike.
    const QSizeF shown =
        format.width() > 0 ? QSizeF(format.width(), format.height()) : QSizeF(image.size());
    return QString("image %1x%2 shown %3x%4 pixels %5")
        .arg(image.width())
        .arg(image.height())
        .arg(shown.width())
        .arg(shown.height())
        .arg(qChecksum(QByteArrayView(image.constBits(), image.sizeInBytes())));
}

// One line per block: its paragraph format and each run with its format.
QStringList summary(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph format always comes first, so an empty block still gives a line and a lost
        // or added empty paragraph shows up.
        QStringList runs{describeShown(block.blockFormat(), document)};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Qt joins neighbouring text of equal format into one fragment, so how many insertions
            // made up the text does not matter.
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                runs << describeImage(fragment.charFormat().toImageFormat(), document);
            else
                runs << '"' + fragment.text() + "\" " +
                            describeShown(fragment.charFormat(), document);
        }
        lines << runs.join(" | ");
    }
    return lines;
}

QByteArray withoutLineBreaks(QByteArray rtfBytes) {
    // The writer may break a line in the middle of a sequence a test looks for; with the breaks
    // gone, a plain contains() finds it.
    return rtfBytes.replace("\r\n", "");
}

} // namespace

// Lets the function pointer travel in a QVariant, as test data columns need. The macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(DocumentPart)

class TestRtfWriter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test runs once per row.
    void roundTrip_data();
    void roundTrip();
    void encoding_data();
    void encoding();
    void header();
    void onlyGivenFontsAndSizes_data();
    void onlyGivenFontsAndSizes();
    void tableOpeningTheDocument();
    void linesStayShort_data();
    void linesStayShort();
    void libreOfficeShowsTheText();
};

void TestRtfWriter::roundTrip_data() {
    QTest::addColumn<DocumentPart>("part");
    for (const auto& [name, part] : everyPart())
        QTest::newRow(name) << part;
    // The explicit conversion is required: a bare lambda has its own type, which would not match
    // the column's. This row covers a table with no text before it and an empty first cell.
    QTest::newRow("table first") << DocumentPart([](QTextCursor& cursor) {
        cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition().insertText("x");
        cursor.movePosition(QTextCursor::End);
    });
}

void TestRtfWriter::roundTrip() {
    // Text, paragraphs and run formats read back as written; lists as list-less readers show them.
    QFETCH(DocumentPart, part);
    QTextDocument original;
    makeDocument(original, {part});
    // A second copy is needed because showListsAsText() changes its document in place, while the
    // writer must be given real lists.
    QTextDocument expected;
    makeDocument(expected, {part});
    showListsAsText(expected);

    QTextDocument read;
    rtf::read(rtf::write(original), read);
    // QCOMPARE returns on failure, so the formats are compared only when the texts already agree.
    QCOMPARE(rtf::documentText(read), rtf::documentText(expected));
    QCOMPARE(summary(read), summary(expected));
}

void TestRtfWriter::encoding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("Windows-1251 letters as \\'hh")
        << QString::fromUtf8("Жё") << QByteArray("\\'c6\\'b8");
    QTest::newRow("Windows-1251 punctuation as \\'hh")
        << QString::fromUtf8("№—«»€") << QByteArray("\\'b9\\'97\\'ab\\'bb\\'88");
    QTest::newRow("other characters as \\u with a fallback")
        << QString::fromUtf8("Ωä") << QByteArray("\\u937?\\u228?");
    QTest::newRow("characters above 32767 as negative \\u")
        << QString::fromUtf8("ﬁ") << QByteArray("\\u-1279?");
    // Each UTF-16 unit is written on its own: 0xD83D is 55357 - 65536 = -10179, and 0xDE00 is
    // 56832 - 65536 = -8704.
    QTest::newRow("emoji as two \\u")
        << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("backslash and braces escaped")
        << QString("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
    // The space after a control word ends the word and is not part of the text.
    QTest::newRow("tab and line break as words")
        << QString("a\tb\u2028c") << QByteArray("a\\tab b\\line c");
    // Without the space, "\tab42" would be read as the word \tab with the parameter 42 and the
    // digits would be lost.
    QTest::newRow("digits after a word stay text") << QString("\t42") << QByteArray("\\tab 42");
}

void TestRtfWriter::encoding() {
    // Text goes as Windows-1251 where it can, else as \u escapes; backslash and braces escaped.
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    const QByteArray rtfBytes = rtf::write(document);
    QVERIFY2(withoutLineBreaks(rtfBytes).contains(written), rtfBytes.constData());
    QTextDocument read;
    rtf::read(rtfBytes, read);
    // Raw text keeps U+2028 as it is, where toPlainText() would turn both it and a paragraph end
    // into a newline and hide a mix-up.
    QCOMPARE(read.toRawText(), document.toRawText());
}

void TestRtfWriter::header() {
    // The document declares Windows-1251 and every font its Cyrillic character set.
    QTextDocument document;
    makeDocument(document, {everyCharacterFormat});
    const QByteArray rtfBytes = withoutLineBreaks(rtf::write(document));
    QVERIFY(rtfBytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    // The character set is optional in the pattern so that a font entry lacking it still matches,
    // with an empty capture, and fails the comparison instead of being passed over.
    const QRegularExpression font(R"(\{\\f\d+\\fnil(\\fcharset\d+)? )");
    int fonts = 0;
    for (const QRegularExpressionMatch& match : font.globalMatch(QString::fromLatin1(rtfBytes))) {
        QCOMPARE(match.captured(1), "\\fcharset204");
        ++fonts;
    }
    // Liberation Sans comes from makeDocument(), Serif and Mono from the runs. The count also
    // fails if the pattern matches nothing.
    QCOMPARE(fonts, 3);
}

void TestRtfWriter::onlyGivenFontsAndSizes_data() {
    QTest::addColumn<DocumentPart>("part");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");
    // The absent entries are searched as substrings, so they bar longer words as well: "\f0" any
    // font numbered from 0, "\pnf" also "\pnfs".
    QTest::newRow("neither default nor format")
        << DocumentPart(plainText) << QByteArrayList{"{\\fonttbl}"}
        << QByteArrayList{"\\fs", "\\f0", "\\deff", "\\pnf"};
    // The size is in half-points, so 20 points are written as \fs40. The absent "\f1" shows that
    // the table holds a single font.
    QTest::newRow("format's own") << DocumentPart([](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setFontFamilies({"Arial"});
        format.setFontPointSize(20);
        cursor.insertText("big", format);
    }) << QByteArrayList{"{\\f0\\fnil\\fcharset204 Arial;}", "\\plain\\f0\\fs40 big"}
                                  << QByteArrayList{"\\deff", "\\f1"};
    QTest::newRow("default font's") << DocumentPart([](QTextCursor& cursor) {
        cursor.document()->setDefaultFont(QFont("Arial", 14));
        cursor.insertText("default");
    }) << QByteArrayList{"\\deff0", "{\\f0\\fnil\\fcharset204 Arial;}", "\\plain\\f0\\fs28 default"}
                                    << QByteArrayList{"\\f1"};
    // The list's marker text must not bring in a font or size either.
    QTest::newRow("list without default font")
        << DocumentPart(numberedList) << QByteArrayList{"\\pntext"}
        << QByteArrayList{"\\fs", "\\f0", "\\pnf"};
}

void TestRtfWriter::onlyGivenFontsAndSizes() {
    // A font or size that neither the text nor the document's default font gives is not written.
    QFETCH(DocumentPart, part);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);
    QTextDocument document;
    // The part is called directly because makeDocument() would set a default font, and that font
    // would then appear in the output.
    QTextCursor cursor(&document);
    part(cursor);
    const QByteArray rtfBytes = withoutLineBreaks(rtf::write(document));
    for (const QByteArray& words : present)
        QVERIFY2(rtfBytes.contains(words), rtfBytes.constData());
    for (const QByteArray& words : absent)
        QVERIFY2(!rtfBytes.contains(words), rtfBytes.constData());
}

void TestRtfWriter::tableOpeningTheDocument() {
    // A table that opens the document comes first, without the empty block Qt keeps before it.
    QTextDocument document;
    QTextCursor(&document).insertTable(1, 2);
    const QString rtfText = QString::fromLatin1(rtf::write(document));
    const qsizetype table = rtfText.indexOf("\\trowd");
    // Rules out both a missing table (-1) and one with no header before it (0).
    QVERIFY(table > 0);
    // The lookahead lets \pard through, which only resets paragraph settings; \par itself would
    // end a paragraph before the table.
    QVERIFY(!rtfText.left(table).contains(QRegularExpression(R"(\\par(?![a-z]))")));
}

void TestRtfWriter::linesStayShort_data() {
    QTest::addColumn<DocumentPart>("part");
    // There is no space to break at, so the writer has to break inside the word.
    QTest::newRow("one long word")
        << DocumentPart([](QTextCursor& cursor) { cursor.insertText(QString(3000, u'x')); });
    QTest::newRow("long Cyrillic text") << DocumentPart([](QTextCursor& cursor) {
        cursor.insertText(QString::fromUtf8("Ёжик в тумане. ").repeated(200));
    });
    // Pieces of different lengths shift against the line limit from one repetition to the next, so
    // breaks become due at many points within the pattern. One that split an escape would change
    // the text read back.
    QTest::newRow("escapes of every length") << DocumentPart([](QTextCursor& cursor) {
        cursor.insertText(QString::fromUtf8("a\\Ж\xF0\x9F\x98\x80{Ω}\t1").repeated(300));
    });
    QTest::newRow("a format for every character") << DocumentPart([](QTextCursor& cursor) {
        for (int i = 0; i < 500; ++i) {
            QTextCharFormat format;
            format.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
            // The factor gives each character a different colour, up to 499 * 4099 = 2045401,
            // which fits in 24 bits. No two neighbours can merge into one run.
            format.setForeground(QColor::fromRgb(QRgb(i * 4099)));
            // Digits are the demanding case after a control word, since a missing delimiter would
            // make them part of its number.
            cursor.insertText(QString(QChar(u'0' + i % 10)), format);
        }
    });
    QTest::newRow("picture data") << DocumentPart([](QTextCursor& cursor) {
        QImage noise(64, 64, QImage::Format_RGB32);
        // The fixed seed gives the same noise in each run, so a failure can be repeated. Noise
        // hardly compresses, which keeps the picture data long.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate());
        cursor.document()->addResource(QTextDocument::ImageResource, QUrl("noise"), noise);
        QTextImageFormat format;
        format.setName("noise");
        cursor.insertImage(format);
    });
}

void TestRtfWriter::linesStayShort() {
    // No line of the file reaches 256 characters, and breaking lines changes nothing read.
    QFETCH(DocumentPart, part);
    QTextDocument original;
    makeDocument(original, {part});
    const QByteArray rtfBytes = rtf::write(original);
    // Splitting at CR LF pairs leaves a lone CR or LF inside a line, where the check below finds
    // it. Latin-1 maps each byte to one character, so the size is a byte count without the line
    // end.
    for (const QString& line : QString::fromLatin1(rtfBytes).split("\r\n"))
        QVERIFY2(line.size() < 256 && !line.contains('\r') && !line.contains('\n'),
                 qPrintable(line));
    QTextDocument read;
    rtf::read(rtfBytes, read);
    // The original serves directly as the expectation because no row here contains a list.
    QCOMPARE(summary(read), summary(original));
}

void TestRtfWriter::libreOfficeShowsTheText() {
    // LibreOffice's own conversion of a written file to text gives the document's text.
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed; scripts/install-deps --office installs it");
    QList<DocumentPart> parts;
    for (const auto& named : everyPart())
        parts << named.second;
    QTextDocument document;
    makeDocument(document, parts);
    QTextDocument expected;
    makeDocument(expected, parts);
    showListsAsText(expected);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile rtfFile(folder.filePath("document.rtf"));
    QVERIFY(rtfFile.open(QIODevice::WriteOnly));
    rtfFile.write(rtf::write(document));
    // Closing flushes the buffer, so the other process sees the complete file.
    rtfFile.close();

    QProcess conversion;
    // Error output joins standard output, so the messages shown on failure hold both.
    conversion.setProcessChannelMode(QProcess::MergedChannels);
    // A profile inside the temporary folder keeps the run apart from the user's settings and from
    // a LibreOffice that is already open, which would otherwise take over the request.
    conversion.start(office, {"-env:UserInstallation=" +
                                  QUrl::fromLocalFile(folder.filePath("profile")).toString(),
                              "--headless", "--convert-to", "txt:Text", "--outdir",
                              folder.filePath("text"), rtfFile.fileName()});
    constexpr int GenerousMilliseconds = 180000;
    // Also false when the program could not be started, not only when time runs out.
    QVERIFY(conversion.waitForFinished(GenerousMilliseconds));
    const QByteArray messages = conversion.readAll();
    QVERIFY2(conversion.exitCode() == 0, messages.constData());
    // LibreOffice names the result after the input, so document.rtf becomes document.txt in the
    // output folder. An exit code of 0 does not prove that it was written, hence the check on
    // opening it.
    QFile textFile(folder.filePath("text/document.txt"));
    QVERIFY2(textFile.open(QIODevice::ReadOnly), messages.constData());
    QString text = QString::fromUtf8(textFile.readAll()).replace("\r\n", "\n");
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    QCOMPARE(words(text), words(rtf::documentText(expected)));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
