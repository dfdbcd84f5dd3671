/*
 * Writes one text block as an HTML paragraph that stays within a byte budget. The block's
 * fragments are split into units, each a whole character or line break already escaped, and the
 * writer takes a unit only if everything needed to close the paragraph would still fit after it.
 * One entry point gives up when the whole block does not fit; the other keeps what did fit and
 * adds the cut mark. Sizes are counted in UTF-8 bytes, while Qt's strings count UTF-16 units.
 */
#include "phones/question/ParagraphHtml.h"

#include "phones/question/PhoneQuestionHtml.h"
#include "phones/question/RunStyles.h"

#include <QStringList>
#include <QTextBlock>

namespace phones {
namespace {

const QString LineBreak = QStringLiteral("<br>");
const QString ParagraphEnd = QStringLiteral("</p>");

QString paragraphStart(Qt::Alignment alignment) {
    // The mask drops the vertical flags; whatever is not centred, justified or right-aligned falls
    // through to a plain paragraph.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return QStringLiteral(R"(<p style="text-align:center">)");
    if (horizontal & Qt::AlignJustify)
        return QStringLiteral(R"(<p style="text-align:justify">)");
    if (horizontal & Qt::AlignRight)
        return QStringLiteral(R"(<p style="text-align:right">)");
    return QStringLiteral("<p>");
}

// Tags open in the order span, bold, italic, underline, and closingTags must mirror both this
// order and the conditions, or the HTML would be wrongly nested.
QString openingTags(const RunStyle& style) {
    QStringList properties;
    if (!style.colour.isEmpty())
        properties << QStringLiteral("color:") + style.colour;
    if (style.fontPercent != 100)
        properties << QStringLiteral("font-size:%1%").arg(style.fontPercent);
    QString tags;
    if (!properties.isEmpty())
        tags +=
            QStringLiteral(R"(<span style=")") + properties.join(u';') + QStringLiteral(R"(">)");
    if (style.bold)
        tags += QStringLiteral("<b>");
    if (style.italic)
        tags += QStringLiteral("<i>");
    if (style.underline)
        tags += QStringLiteral("<u>");
    return tags;
}

QString closingTags(const RunStyle& style) {
    QString tags;
    if (style.underline)
        tags += QStringLiteral("</u>");
    if (style.italic)
        tags += QStringLiteral("</i>");
    if (style.bold)
        tags += QStringLiteral("</b>");
    if (!style.colour.isEmpty() || style.fontPercent != 100)
        tags += QStringLiteral("</span>");
    return tags;
}

// One character of the text as HTML: escaped, a line break as <br>, nothing for what shows
// nothing (pictures, soft hyphens, control characters but the tab).
struct Unit {
    QString html;
    bool lineBreak = false;
};

// Moves at past the character it reads, by two for a valid surrogate pair, so a cut between units
// never splits a character.
Unit nextUnit(QStringView text, qsizetype& at) {
    const QChar c = text[at++];
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return {QString(c) + text[at++]};
    // Reached only by a surrogate without its partner, which has no valid UTF-8 form.
    if (c.isSurrogate())
        return {QString(QChar::ReplacementCharacter)};
    switch (c.unicode()) {
    case '&':
        return {QStringLiteral("&amp;")};
    case '<':
        return {QStringLiteral("&lt;")};
    case '>':
        return {QStringLiteral("&gt;")};
    case '"':
        return {QStringLiteral("&quot;")};
    case '\'':
        return {QStringLiteral("&#39;")};
    case '\t':
        return {QStringLiteral("\t")};
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return {LineBreak, true};
    case QChar::ObjectReplacementCharacter:
    case QChar::SoftHyphen:
        return {};
    }
    // The tab is a control character too, but the switch has already returned it.
    if (c.category() == QChar::Other_Control)
        return {};
    return {QString(c)};
}

// Writes one paragraph unit by unit, taking a unit only while the paragraph can still be closed
// within its budget with reserve bytes to spare.
class ParagraphWriter {
public:
    ParagraphWriter(const QTextBlock& block, qsizetype budget, qsizetype reserve)
        : budget_(budget), reserve_(reserve) {
        add(paragraphStart(block.blockFormat().alignment()));
    }

    // False when even the empty paragraph does not fit.
    bool fits() const { return bytes_ + closingBytes_ + endBytes(true) <= budget_; }

    // False, writing nothing, when the unit does not fit.
    bool append(const RunStyle& style, const Unit& unit) {
        QString piece;
        qsizetype closingBytes = closingBytes_;
        // Tags are written only where the style changes, so neighbouring units of one style share
        // them. The new closing size is held in a local until the unit is accepted, because a
        // refusal must leave the writer as it was.
        if (style != style_) {
            piece = closingTags(style_) + openingTags(style);
            closingBytes = closingTags(style).size();
        }
        piece += unit.html;
        const qsizetype pieceBytes = utf8Size(piece);
        // Counts what is written, the new piece and all that must still follow it. With no
        // reserve, a bold letter "a" opening a left-aligned paragraph needs 3 + 4 + 4 + 4 = 15
        // bytes: the paragraph tag, the bold tag with the letter, and the two closing tags.
        if (bytes_ + pieceBytes + closingBytes + endBytes(unit.lineBreak) > budget_)
            return false;
        add(piece, pieceBytes);
        style_ = style;
        closingBytes_ = closingBytes;
        endsOpen_ = unit.lineBreak;
        return true;
    }

    // Moves the HTML out, so the writer must not be used afterwards. The bytes added here were
    // already counted by fits or by the last accepted append.
    HtmlPiece finish() {
        add(closingTags(style_));
        // A browser shows no line for a paragraph that is empty or ends with a line break.
        if (endsOpen_)
            add(LineBreak);
        add(ParagraphEnd);
        return {std::move(html_), bytes_};
    }

    // No extra line break is needed even after a trailing one, since the mark itself gives the
    // last line something to show. Its bytes come out of the reserve.
    HtmlPiece finishCut() {
        add(closingTags(style_) + CutMark + ParagraphEnd);
        return {std::move(html_), bytes_};
    }

private:
    qsizetype endBytes(bool lineBreak) const {
        // The sizes of the tags are character counts, which equal their bytes because they are
        // pure ASCII.
        return (lineBreak ? LineBreak.size() : 0) + ParagraphEnd.size() + reserve_;
    }

    void add(const QString& piece) { add(piece, utf8Size(piece)); }
    void add(const QString& piece, qsizetype bytes) {
        html_ += piece;
        bytes_ += bytes;
    }

    qsizetype budget_;
    qsizetype reserve_;
    QString html_;
    qsizetype bytes_ = 0;
    RunStyle style_;
    qsizetype closingBytes_ = 0;
    // True from the start, as a paragraph without units also needs a line break to keep its line.
    bool endsOpen_ = true;
};

// Writes the block's text into writer until a unit does not fit; false then.
bool writeText(const QTextBlock& block, const RunStyles& styles, ParagraphWriter& writer) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const RunStyle style = styles.of(fragment.charFormat());
        const QString text = fragment.text();
        for (qsizetype at = 0; at < text.size();) {
            const Unit unit = nextUnit(text, at);
            // A unit that shows nothing is skipped before append, so it can neither open tags nor
            // clear the pending line break.
            if (!unit.html.isEmpty() && !writer.append(style, unit))
                return false;
        }
    }
    return true;
}

} // namespace

// Gives 1 for "a", 2 for "я", 3 for "…" and 2 + 2 = 4 for a character outside the basic plane.
qsizetype utf8Size(QStringView text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Each half of a surrogate pair stands for two of the pair's four bytes.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

std::optional<HtmlPiece> wholeParagraphHtml(const QTextBlock& block, const RunStyles& styles,
                                            qsizetype budget) {
    ParagraphWriter writer(block, budget, 0);
    if (!writer.fits() || !writeText(block, styles, writer))
        return std::nullopt;
    return writer.finish();
}

std::optional<HtmlPiece> cutParagraphHtml(const QTextBlock& block, const RunStyles& styles,
                                          qsizetype budget) {
    ParagraphWriter writer(block, budget, utf8Size(CutMark));
    if (!writer.fits())
        return std::nullopt;
    // The result is ignored on purpose: stopping at the first unit that does not fit is the
    // expected end here.
    writeText(block, styles, writer);
    return writer.finishCut();
}

} // namespace phones
