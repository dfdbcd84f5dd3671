/*
 * Joins the paragraphs of a question's document into one HTML string under a fixed byte limit.
 * Whole paragraphs are appended while they fit, and the end of each is recorded. At the first that
 * does not fit, the text either ends inside that paragraph or is rolled back to a recorded end
 * that leaves room for a closing mark.
 */
#include "phones/question/PhoneQuestionHtml.h"

#include "phones/question/ParagraphHtml.h"
#include "phones/question/ReadingOrder.h"
#include "phones/question/RunStyles.h"

#include <QTextBlock>

#include <vector>

namespace phones {
namespace {

// Where the HTML stands after each whole paragraph.
struct ParagraphEnd {
    qsizetype length;
    qsizetype bytes;
};

} // namespace

QString phoneQuestionHtml(const QTextDocument& document) {
    const RunStyles styles(document);
    const QString cutParagraph = QStringLiteral("<p>") + CutMark + QStringLiteral("</p>");
    QString html;
    qsizetype bytes = 0;
    std::vector<ParagraphEnd> ends;
    bool cut = false;
    bool cutWithin = false;
    forEachParagraph(document, [&](const QTextBlock& block) {
        const qsizetype room = MaxQuestionHtmlSize - bytes;
        if (std::optional<HtmlPiece> whole = wholeParagraphHtml(block, styles, room)) {
            html += whole->html;
            bytes += whole->bytes;
            ends.push_back({html.size(), bytes});
            return true;
        }
        cut = true;
        // Tried against the full limit, this tells a paragraph too long on its own from one that
        // merely came too late; only the former is cut within.
        if (!wholeParagraphHtml(block, styles, MaxQuestionHtmlSize)) {
            if (std::optional<HtmlPiece> part = cutParagraphHtml(block, styles, room)) {
                html += part->html;
                cutWithin = true;
            }
        }
        return false;
    });
    if (cut && !cutWithin) {
        // The mark's paragraph takes 3 + 3 + 4 = 10 bytes, so paragraphs are dropped until at most
        // 32758 of the 32768 bytes are in use.
        while (!ends.empty() && ends.back().bytes + utf8Size(cutParagraph) > MaxQuestionHtmlSize)
            ends.pop_back();
        html.truncate(ends.empty() ? 0 : ends.back().length);
        html += cutParagraph;
    }
    return html;
}

} // namespace phones
