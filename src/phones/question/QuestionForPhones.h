#pragma once

#include "phones/question/PhonePicture.h"

#include <QString>

struct QuestionContent;

namespace phones {

// An opened question as every team's phone shows it.
struct QuestionForPhones {
    // phoneQuestionHtml of the question's text.
    QString html;
    QuestionPicture picture;
};

// The question whose text and picture files the game names (TQuest::TextFile, PictureFile), read
// as the question panel reads them: the text with the same reader and decoding, the picture as
// readQuestionPicture reads it. A text file that cannot be read fails as readQuestionFile does,
// as it fails the question's opening in the window.
QuestionForPhones readQuestionForPhones(const QString& textFile, const QString& pictureFile);

// The text as readQuestionFile or questionContent give it, as its HTML for the phones: a
// document's own, plain text's as the panel shows it, in paragraphs of the area's own font.
QString phoneQuestionHtml(const QuestionContent& content);

} // namespace phones
