/*
 * Recognises RTF by its first bytes, and turns it into plain text by running a Reader over it with
 * a TextBuilder as the sink.
 */
#include "rtf_core/RtfText.h"

#include "rtf_core/Reader.h"
#include "rtf_core/TextBuilder.h"

namespace rtf {

namespace {

QByteArrayView withoutLeadingSpaceAndBom(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Input of nothing but white space leaves an empty view.
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i);
}

} // namespace

bool isRtf(QByteArrayView bytes) {
    return withoutLeadingSpaceAndBom(bytes).startsWith("{\\rtf");
}

QString readText(QByteArrayView bytes) {
    TextBuilder builder;
    Reader reader(bytes);
    reader.read(builder);
    return builder.text();
}

} // namespace rtf
