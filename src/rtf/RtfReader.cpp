#include "rtf/RtfReader.h"

#include <QTextDocument>

namespace rtf {

bool isRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

void read(QByteArrayView bytes, QTextDocument& document) {
    document.setPlainText(QString::fromLatin1(bytes));
}

} // namespace rtf
