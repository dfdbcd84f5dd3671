/*
 * Splits a question's document into the question and its answers when its blocks have the shape
 * the import writes, and otherwise gives the whole text as the question. questionParts flattens
 * the document into a list of blocks, hasImportedShape judges that list, and joinedText and
 * cellText turn blocks into plain text. Answers are filled only together with split, so a caller
 * has to look at split before relying on them.
 */
#include "rules/export/QuestionParts.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Soft line breaks and non-breaking spaces become plain ones and tabs stay. Other control
// characters are dropped, as is the placeholder Qt puts where an inline object stands.
QString cellText(const QString& blockText) {
    QString text;
    text.reserve(blockText.size());
    for (QChar c : blockText) {
        if (c == QChar::LineSeparator)
            text += u'\n';
        else if (c == QChar::Nbsp)
            text += u' ';
        else if (c == u'\t' ||
                 (c.category() != QChar::Other_Control && c != QChar::ObjectReplacementCharacter))
            text += c;
    }
    return text;
}

QList<QTextBlock> blocksOf(const QTextDocument& document) {
    QList<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block;
    return blocks;
}

// The last SheetAnswerCount blocks, when they are the whole of one numbered list and nothing
// before them is in a list: the shape the import writes.
bool hasImportedShape(const QList<QTextBlock>& blocks) {
    // An equal count is refused too, since it would leave no block for the question.
    if (blocks.size() <= SheetAnswerCount)
        return false;
    const qsizetype firstAnswer = blocks.size() - SheetAnswerCount;
    const QTextList* answers = blocks[firstAnswer].textList();
    if (answers == nullptr || answers->count() != SheetAnswerCount ||
        answers->format().style() != QTextListFormat::ListDecimal)
        return false;
    // Blocks before the first answer must be in no list and the rest in this very list, so two
    // lists in a row do not pass.
    for (qsizetype k = 0; k < blocks.size(); ++k)
        if ((k < firstAnswer) != (blocks[k].textList() == nullptr) ||
            (k >= firstAnswer && blocks[k].textList() != answers))
            return false;
    return true;
}

QString joinedText(const QList<QTextBlock>& blocks) {
    QStringList lines;
    for (const QTextBlock& block : blocks) {
        const QTextList* list = block.textList();
        const QString text = cellText(block.text());
        if (list == nullptr) {
            lines << text;
            continue;
        }
        // Qt gives bulleted items no text of their own: it draws their bullet.
        const QString marker = list->itemText(block);
        // The number is not part of the block's text, so it is put back here: the second item
        // "Paris" gives "2. Paris".
        lines << (marker.isEmpty() ? QStringLiteral("•") : marker) + u' ' + text;
    }
    return lines.join(u'\n').trimmed();
}

} // namespace

QuestionParts questionParts(const QTextDocument& document) {
    const QList<QTextBlock> blocks = blocksOf(document);
    QuestionParts parts;
    if (!hasImportedShape(blocks)) {
        parts.question = joinedText(blocks);
        return parts;
    }
    const qsizetype firstAnswer = blocks.size() - SheetAnswerCount;
    parts.question = joinedText(blocks.first(firstAnswer));
    for (int n = 0; n < SheetAnswerCount; ++n)
        parts.answers[n] = cellText(blocks[firstAnswer + n].text()).trimmed();
    parts.split = true;
    return parts;
}
