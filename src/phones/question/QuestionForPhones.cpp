/*
 * Reads a question's two files and renders its text as HTML, rich or plain, through the one
 * converter that takes a QTextDocument.
 */
#include "phones/question/QuestionForPhones.h"

#include "phones/question/PhoneQuestionHtml.h"
#include "question_base/question/QuestionFile.h"

#include <QTextDocument>

namespace phones {

QuestionForPhones readQuestionForPhones(const QString& textFile, const QString& pictureFile) {
    return {phoneQuestionHtml(readQuestionFile(textFile)), readQuestionPicture(pictureFile)};
}

QString phoneQuestionHtml(const QuestionContent& content) {
    if (content.isRich())
        return phoneQuestionHtml(*content.document);
    // setPlainText makes a paragraph of each line.
    QTextDocument plain;
    plain.setPlainText(content.plainText);
    return phoneQuestionHtml(plain);
}

} // namespace phones
