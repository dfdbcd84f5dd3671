#include "spreadsheets/export/QuestionParts.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <optional>

namespace {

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

// The answers in the last SheetAnswerCount blocks, when nothing before those is in a list and
// they are either the whole of one numbered list, as the import writes them, or paragraphs
// opening with their numbers and a tab, as RTF keeps a list's numbers for readers that know no
// lists and as a saved question is read back; nothing for any other text.
std::optional<std::array<QString, SheetAnswerCount>>
importedAnswers(const QList<QTextBlock>& blocks) {
    if (blocks.size() <= SheetAnswerCount)
        return std::nullopt;
    const qsizetype firstAnswer = blocks.size() - SheetAnswerCount;
    for (qsizetype k = 0; k < firstAnswer; ++k)
        if (blocks[k].textList() != nullptr)
            return std::nullopt;
    const QTextList* list = blocks[firstAnswer].textList();
    const bool numberedList = list != nullptr && list->count() == SheetAnswerCount &&
                              list->format().style() == QTextListFormat::ListDecimal;
    std::array<QString, SheetAnswerCount> answers;
    for (int n = 0; n < SheetAnswerCount; ++n) {
        const QTextBlock& block = blocks[firstAnswer + n];
        QString text = cellText(block.text());
        if (!numberedList) {
            const QString number = QStringLiteral("%1.\t").arg(n + 1);
            if (block.textList() != nullptr || !text.startsWith(number))
                return std::nullopt;
            text.remove(0, number.size());
        } else if (block.textList() != list) {
            return std::nullopt;
        }
        answers[n] = text.trimmed();
    }
    return answers;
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
        // Qt draws a bullet rather than giving it as the item's text.
        const bool bulleted = list->format().style() >= QTextListFormat::ListSquare;
        lines << (bulleted ? QStringLiteral("•") : list->itemText(block)) + u' ' + text;
    }
    return lines.join(u'\n').trimmed();
}

} // namespace

QuestionParts questionParts(const QTextDocument& document) {
    const QList<QTextBlock> blocks = blocksOf(document);
    QuestionParts parts;
    const std::optional<std::array<QString, SheetAnswerCount>> answers = importedAnswers(blocks);
    if (!answers) {
        parts.question = joinedText(blocks);
        return parts;
    }
    parts.question = joinedText(blocks.first(blocks.size() - SheetAnswerCount));
    parts.answers = *answers;
    parts.split = true;
    return parts;
}
