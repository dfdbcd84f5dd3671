#include "question_base/check/QuestionFiles.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/InputFile.h"
#include "question_base/check/ProblemWording.h"
#include "question_base/picture/Bitmap.h"
#include "question_base/question/QuestionFile.h"
#include "rtf/document/DocumentText.h"
#include "rtf/document/RtfReader.h"
#include "rtf_core/Tokenizer.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The reader never fails: it shows what it could read. A file with a group left open was cut
// off or damaged, one that closes more groups than it opened lost its opening; either way the
// text after the break is not what the author saw in the word processor.
bool groupsBalance(QByteArrayView bytes) {
    rtf::Tokenizer tokenizer(bytes);
    int depth = 0;
    for (rtf::Token token = tokenizer.next(); token.type != rtf::TokenType::End;
         token = tokenizer.next()) {
        if (token.type == rtf::TokenType::GroupStart)
            ++depth;
        else if (token.type == rtf::TokenType::GroupEnd && --depth < 0)
            return false;
    }
    return depth == 0;
}

bool hasPicture(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

// Looks like the start of RTF to a person: a brace and a backslash, as "{\urtf" or "{\RTF".
bool startsLikeRtf(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.front()) <= 32)
        bytes = bytes.sliced(1);
    return bytes.startsWith("{\\");
}

} // namespace

std::optional<QString> questionTextProblem(QByteArrayView bytes) {
    if (!rtf::isRtf(bytes)) {
        if (startsLikeRtf(bytes))
            return rtfWithoutHeaderProblem();
        return std::nullopt;
    }
    if (!groupsBalance(bytes))
        return unbalancedRtfProblem();
    QTextDocument document;
    rtf::read(bytes, document);
    if (rtf::documentText(document).trimmed().isEmpty() && !hasPicture(document))
        return emptyRtfProblem();
    return std::nullopt;
}

std::optional<QString> questionFileProblem(const QString& path, const QString& name) {
    const QFileInfo file(path);
    if (file.isDir())
        return questionFolderProblem(name);
    if (!file.exists())
        return missingQuestionFileProblem(name);
    QByteArray bytes;
    try {
        bytes = readFileUpTo(path, MaxQuestionTextSize);
    } catch (const GameFailure& failure) {
        return unreadableQuestionFileProblem(name, failure.message());
    }
    if (bytes.size() > MaxQuestionTextSize)
        return largeQuestionFileProblem(name, int(MaxQuestionTextSize / (1024 * 1024)));
    if (const std::optional<QString> problem = questionTextProblem(bytes))
        return questionTextProblemIn(name, *problem);
    return std::nullopt;
}

std::optional<QString> pictureProblem(const QString& path, const QString& name) {
    try {
        loadBitmap(path);
    } catch (const GameFailure& failure) {
        return pictureOpenProblem(name, failure.message());
    }
    return std::nullopt;
}
