/*
 * Reads the HTML once from left to right, collecting the visible text and stopping at the first
 * thing outside a short list of tags, styles, entities and characters. scanPhoneHtml() drives the
 * scan and asks allowedStyle() and entityText() about the parts it cuts out. Its state is the
 * current paragraph, whether one is open, and a stack of the inline tags open in it. Callers
 * should look at violation before text, because a failed scan returns no text.
 */
#pragma once

// An independent reading of the HTML a phone is sent of a question, for the tests and the fuzz
// target: it knows the allowed list (src/phones/question/PhoneQuestionHtml.h) from the list
// alone, and none of the code that writes the HTML.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

struct PhoneHtmlScan {
    // What a browser shows: paragraphs on lines of their own, <br> as a line break, entities
    // decoded.
    QString text;
    // The first thing found outside the allowed list, with where it stands; empty when none.
    QString violation;
};

namespace phone_html_scan {

// A p takes exactly one alignment. A span takes a colour, a size or both in either order, such as
// "color:#ff0000;font-size:150%". An empty style or a semicolon at the end leaves an empty
// property, which matches neither pattern and is refused.
inline bool allowedStyle(const QString& tag, const QString& style) {
    static const QRegularExpression alignment(
        QStringLiteral("^text-align:(left|center|right|justify)$"));
    static const QRegularExpression colour(QStringLiteral("^color:#[0-9a-f]{6}$"));
    static const QRegularExpression size(QStringLiteral("^font-size:([0-9]{1,3})%$"));
    if (tag == u"p")
        return alignment.match(style).hasMatch();
    const QStringList properties = style.split(u';');
    QStringList seen;
    for (const QString& property : properties) {
        const QString name = property.section(u':', 0, 0);
        // Names are remembered so that a property given twice is refused even when both values are
        // allowed.
        if (seen.contains(name))
            return false;
        seen << name;
        if (colour.match(property).hasMatch())
            continue;
        const QRegularExpressionMatch sized = size.match(property);
        if (!sized.hasMatch())
            return false;
        // At most three digits were matched, so the conversion cannot overflow; 50 and 200
        // themselves are allowed.
        const int percent = sized.captured(1).toInt();
        if (percent < 50 || percent > 200)
            return false;
    }
    return true;
}

// Returns an empty string for an unknown entity. No listed entity stands for empty text, so the
// caller can take that as a violation. The spelling has to match exactly: &#39; is known, &#x27;
// is not.
inline QString entityText(const QString& entity) {
    static const QList<std::pair<QString, QString>> entities = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&#39;"), QStringLiteral("'")}};
    for (const auto& [name, text] : entities)
        if (entity == name)
            return text;
    return {};
}

} // namespace phone_html_scan

inline PhoneHtmlScan scanPhoneHtml(const QString& html) {
    using namespace phone_html_scan;
    // Captures the slash, the name and the style. Capitals, other attributes, extra spaces and
    // <br/> do not match. The raw string needs the delimiter re because the pattern itself
    // contains a parenthesis followed by a quote.
    static const QRegularExpression tagShape(
        QStringLiteral(R"re(^(/?)([a-z]+)(?: style="([^"<>&]*)")?$)re"));
    static const QRegularExpression handler(QStringLiteral(R"(\bon[a-z]*\s*=)"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    // Captures the position by reference, so the message tells where the scan stands at the moment
    // of the call.
    const auto fail = [&at](const QString& what) {
        return PhoneHtmlScan{{}, QStringLiteral("%1 at %2").arg(what).arg(at)};
    };
    // Searches the whole text before the scan begins, so this violation is reported at 0 wherever
    // the script stands.
    if (html.contains(QStringLiteral("<script"), Qt::CaseInsensitive))
        return fail(QStringLiteral("a script"));

    QStringList paragraphs;
    QString paragraph;
    bool inParagraph = false;
    // Names of the open inline tags, the innermost last. It is empty whenever no paragraph is
    // open, because </p> is refused while a tag is.
    QStringList open;
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', at);
            if (end < 0)
                return fail(QStringLiteral("an unclosed tag"));
            const QString tag = html.mid(at + 1, end - at - 1);
            // Comes before the shape check, which would refuse most such tags as well but with a
            // less telling message.
            if (handler.match(tag).hasMatch() ||
                tag.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive))
                return fail(QStringLiteral("a handler or script in <%1>").arg(tag));
            const QRegularExpressionMatch shape = tagShape.match(tag);
            if (!shape.hasMatch())
                return fail(QStringLiteral("a tag of another shape: <%1>").arg(tag));
            const bool closing = !shape.captured(1).isEmpty();
            const QString name = shape.captured(2);
            // The start of the group is -1 without the attribute and 0 or more for style="", which
            // an empty captured text alone could not tell apart.
            const bool styled = shape.capturedStart(3) >= 0;
            const QString style = shape.captured(3);
            if (closing && styled)
                return fail(QStringLiteral("a closing tag with a style"));
            if (name == u"p") {
                if (closing) {
                    if (!inParagraph || !open.isEmpty())
                        return fail(QStringLiteral("</p> with tags open"));
                    // A browser shows no line for a break that ends a paragraph.
                    if (paragraph.endsWith(u'\n'))
                        paragraph.chop(1);
                    // One break at most was dropped above, so "a<br><br>" gives the line a and an
                    // empty line after it.
                    paragraphs << paragraph;
                    paragraph.clear();
                    inParagraph = false;
                } else {
                    if (inParagraph)
                        return fail(QStringLiteral("a paragraph in a paragraph"));
                    if (styled && !allowedStyle(name, style))
                        return fail(QStringLiteral("the style \"%1\" on p").arg(style));
                    inParagraph = true;
                }
            } else if (!inParagraph) {
                return fail(QStringLiteral("<%1> outside a paragraph").arg(tag));
            } else if (name == u"br") {
                if (closing || styled)
                    return fail(QStringLiteral("<%1>").arg(tag));
                paragraph += u'\n';
            } else if (name == u"b" || name == u"i" || name == u"u" || name == u"span") {
                if (closing) {
                    // Tags have to close in the reverse order of opening: <b><i></b> fails here,
                    // since i is the last one open.
                    if (open.isEmpty() || open.last() != name)
                        return fail(QStringLiteral("</%1> closing what it did not open").arg(name));
                    open.removeLast();
                } else {
                    // A span has to have a style, and b, i and u must not: both <span> and <b
                    // style="..."> end here.
                    if ((name == u"span") != styled)
                        return fail(QStringLiteral("<%1> with a style or a span without").arg(tag));
                    if (styled && !allowedStyle(name, style))
                        return fail(QStringLiteral("the style \"%1\" on span").arg(style));
                    open << name;
                }
            } else {
                return fail(QStringLiteral("the tag %1").arg(name));
            }
            at = end + 1;
            continue;
        }
        // Holds for white space too, so even a line break between two paragraphs is a violation.
        if (!inParagraph)
            return fail(QStringLiteral("text outside a paragraph"));
        if (c == u'&') {
            const qsizetype end = html.indexOf(u';', at);
            // The piece runs from & through the nearest semicolon. A bare & therefore yields a
            // string that is not in the list, or none at all, and is refused either way.
            const QString text = end < 0 ? QString() : entityText(html.mid(at, end - at + 1));
            if (text.isEmpty())
                return fail(QStringLiteral("an entity outside the list"));
            paragraph += text;
            at = end + 1;
            continue;
        }
        if (c == u'>' || c == u'"' || c == u'\'')
            return fail(QStringLiteral("an unescaped %1").arg(c));
        if (c.isLowSurrogate() ||
            (c.isHighSurrogate() && !(at + 1 < html.size() && html[at + 1].isLowSurrogate())))
            return fail(QStringLiteral("a lone surrogate"));
        // A raw line feed is a control character and is refused, so the line breaks in the text
        // come from <br> and from paragraph ends alone.
        if (c.category() == QChar::Other_Control && c != u'\t')
            return fail(QStringLiteral("a control character"));
        paragraph += c;
        // The second half of a pair is taken together with the first; left for the next round, it
        // would be reported as a lone surrogate.
        if (c.isHighSurrogate())
            paragraph += html[++at];
        ++at;
    }
    // Covers unclosed inline tags too, since they can be open only inside a paragraph.
    if (inParagraph)
        return fail(QStringLiteral("an unclosed paragraph"));
    // "<p>a<br>b</p><p>c</p>" gives the three lines a, b and c. Empty HTML gives an empty text and
    // no violation.
    return {paragraphs.join(u'\n'), {}};
}
