#pragma once

#include "rtf_core/RtfText.h"

#include <QByteArrayView>

class QTextDocument;

namespace rtf {

// Replaces the document's content with what the RTF bytes hold. Malformed input shows what
// could be read; reading never fails.
void read(QByteArrayView bytes, QTextDocument& document);

} // namespace rtf
