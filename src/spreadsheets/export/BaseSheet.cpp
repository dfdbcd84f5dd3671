/*
 * Turns a base into table rows and the list of pictures those rows name. baseSheet first refuses a
 * base with an unread question, then walks topics and costs, both numbered from 1, and splits each
 * document with questionParts. A question that does not split keeps its whole text in the question
 * column.
 */
#include "spreadsheets/export/BaseSheet.h"

#include "base_reading/io/Errors.h"
#include "question_base/model/BaseModel.h"
#include "spreadsheets/export/QuestionParts.h"

namespace {

// The header is the sheet's first row.
constexpr int FirstQuestionRow = 2;

} // namespace

void requireEveryQuestionRead(const BaseModel& base) {
    for (int topic = 1; topic <= base.topicCount(); ++topic)
        for (int cost = 1; cost <= base.costCount(); ++cost)
            if (const QString& problem = base.question(topic, cost).openProblem; !problem.isEmpty())
                throw GameFailure(
                    QStringLiteral("Вопрос темы «%1» стоимостью %2 не прочитан, и выгрузить "
                                   "его нечего: %3")
                        .arg(base.topic(topic))
                        .arg(base.cost(cost))
                        .arg(problem));
}

BaseSheet baseSheet(const BaseModel& base, const QString& sheetStem) {
    // Has to come first, as the loop dereferences each question's text without a check.
    requireEveryQuestionRead(base);
    BaseSheet sheet;
    sheet.table.header = importHeader();
    for (int topic = 1; topic <= base.topicCount(); ++topic) {
        for (int cost = 1; cost <= base.costCount(); ++cost) {
            const BaseQuestion& question = base.question(topic, cost);
            const QuestionParts parts = questionParts(*question.text);
            SheetRow row;
            row.topic = base.topic(topic);
            row.cost = base.cost(cost);
            row.question = parts.question;
            row.answers = parts.answers;
            row.right = question.rightAnswer;
            if (!question.picture.isNull()) {
                // The current row is not in the table yet, so the size counts the rows before it:
                // after three rows, 3 + 2 gives row 5. Appending the row earlier would shift every
                // picture's number by one.
                const int sheetRow = int(sheet.table.rows.size()) + FirstQuestionRow;
                row.picture = QStringLiteral("%1-%2.png").arg(sheetStem).arg(sheetRow);
                sheet.pictures.append({row.picture, question.picture});
            }
            sheet.table.rows << row;
        }
    }
    return sheet;
}
