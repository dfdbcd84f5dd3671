#pragma once

#include <QString>
#include <QtGlobal>

class QTextDocument;

namespace phones {

// The most HTML a phone is sent of one question's text, in UTF-8 bytes. A question of a full
// screen of text takes a few kilobytes; the limit keeps a text file of megabytes from going to
// every phone at every opening and from stalling an old phone's browser. The game's window still
// shows the whole text.
inline constexpr qsizetype MaxQuestionHtmlSize = 32 * 1024;

// The font sizes a phone shows, in percent of the body text's: a 200 pt heading stays a heading
// without pushing the answer buttons off the screen, and no text is smaller than the body's, which
// the page sets at 18 px: readable at arm's length, and pinch zoom does the rest.
inline constexpr int SmallestFontPercent = 100;
inline constexpr int LargestFontPercent = 200;

// What a text cut at the limit ends with.
inline const QString CutMark = QStringLiteral("…");

// The question's document, as the question panel shows it, as a piece of HTML that a phone may
// put into its page as it stands. It is written here from the document's text and a few
// properties of its formats, paragraph by paragraph and run by run; nothing the file held as
// markup passes through: no link, field, object, picture or table structure. A table's cells and
// a frame's paragraphs become paragraphs, in reading order.
//
// The HTML holds only these tags and attributes, each written here:
//   p      a paragraph; style="text-align:X" when it is not aligned left, X one of center,
//          right, justify
//   br     a line break, and the content of an empty paragraph, which keeps its line
//   b i u  bold, italic and underlined text (an underline of any style)
//   span   style="color:#rrggbb;font-size:N%", either or both: the text's colour, and its size
//          relative to the body text (RunStyles), N from SmallestFontPercent to
//          LargestFontPercent
// Every character of the text is escaped (& < > " ' as entities); control characters but the tab
// are left out, and a lone surrogate becomes U+FFFD.
//
// A text whose HTML would be longer than MaxQuestionHtmlSize ends with the last paragraph that
// fits and a paragraph of CutMark. A paragraph longer than the limit by itself is cut within,
// after a whole character, and ends with CutMark.
QString phoneQuestionHtml(const QTextDocument& document);

} // namespace phones
