#include "rtf/RtfWriter.h"

#include "rtf/DocumentWriter.h"

namespace rtf {

QByteArray write(const QTextDocument& document) {
    return DocumentWriter(document).write();
}

} // namespace rtf
