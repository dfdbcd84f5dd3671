#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

// The document as RTF that the reader reads back.
QByteArray write(const QTextDocument& document);

} // namespace rtf
