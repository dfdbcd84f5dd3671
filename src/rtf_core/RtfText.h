#pragma once

#include <QByteArrayView>
#include <QString>

namespace rtf {

// True when the bytes start, after optional white space and an optional UTF-8 byte-order
// mark, with "{\rtf".
bool isRtf(QByteArrayView bytes);

// The plain text of what the RTF bytes hold, as documentText() gives it for the document that
// read() builds, but on Qt Core alone: pictures are not decoded, so one whose headers hold but
// whose pixels are damaged still counts as the content of its paragraph. Malformed input gives
// what could be read.
QString readText(QByteArrayView bytes);

} // namespace rtf
