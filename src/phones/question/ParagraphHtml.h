#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QTextBlock;

namespace phones {

class RunStyles;

struct HtmlPiece {
    QString html;
    // Its length in UTF-8, as it goes to the phone.
    qsizetype bytes = 0;
};

qsizetype utf8Size(QStringView text);

// The block as one paragraph of the phone's HTML (PhoneQuestionHtml.h), or nullopt when that is
// longer than budget bytes.
std::optional<HtmlPiece> wholeParagraphHtml(const QTextBlock& block, const RunStyles& styles,
                                            qsizetype budget);

// As much of the block's text as fits into budget bytes, cut after a whole character and
// followed by CutMark; nullopt when not even the paragraph's tags and the mark fit.
std::optional<HtmlPiece> cutParagraphHtml(const QTextBlock& block, const RunStyles& styles,
                                          qsizetype budget);

} // namespace phones
