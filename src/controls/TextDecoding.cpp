/*
 * Decodes 8-bit text of unknown encoding: bytes that form valid UTF-8 are read as such, others as
 * Windows-1251.
 */
#include "controls/TextDecoding.h"

#include <QStringDecoder>

namespace {

bool isValidUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error, instead of leaving it waiting for
    // more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString decodeWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    // Without this codec in Qt, Latin-1 still gives one character per byte.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString decode8Bit(QByteArrayView bytes) {
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeWindows1251(bytes);
}
