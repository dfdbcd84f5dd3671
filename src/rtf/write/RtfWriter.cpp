/*
 * Hands the document to a DocumentWriter made for this one call.
 */
#include "rtf/write/RtfWriter.h"

#include "rtf/write/DocumentWriter.h"

namespace rtf {

QByteArray write(const QTextDocument& document) {
    return DocumentWriter(document).write();
}

} // namespace rtf
