/*
 * Turns bytes into text by trying UTF-8 on the whole input first and falling back to Windows-1251
 * if any sequence in it is invalid.
 */
#include "io/TextDecoding.h"

#include <QStringDecoder>

#include <optional>

namespace {

// Decodes as UTF-8 when the bytes are valid UTF-8.
std::optional<QString> asUtf8(QByteArrayView bytes) {
    // Stateless makes a character cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs on conversion to QString, so hasError() means something only after this
    // line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString decodeWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    // Whether this code page is available depends on the Qt build; Latin-1 still gives one
    // character per byte.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString decode8Bit(QByteArrayView bytes) {
    if (std::optional<QString> text = asUtf8(bytes))
        return *text;
    return decodeWindows1251(bytes);
}
