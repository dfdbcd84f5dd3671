#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

// The document as RTF in Windows-1251 with Unicode escapes for everything else: the text, its
// character and paragraph formats, lists, tables and pictures, for this library's reader, word
// processors and simple rich-text controls alike.
QByteArray write(const QTextDocument& document);

} // namespace rtf
