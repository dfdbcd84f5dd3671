#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace rtf {

// True when the bytes start, after optional white space and an optional UTF-8 byte-order
// mark, with "{\rtf".
bool isRtf(QByteArrayView bytes);

// Replaces the document's content with what the RTF bytes hold. Malformed input shows what
// could be read; reading never fails.
void read(QByteArrayView bytes, QTextDocument& document);

} // namespace rtf
