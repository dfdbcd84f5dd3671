/*
 * Converts between QString and 8-bit file text. Reading tries UTF-8 first and falls back to
 * Windows-1251. Writing prefers Windows-1251, but runs the bytes through the same UTF-8 test and
 * keeps them only if reading would give the same text back.
 */
#include "base_reading/io/TextDecoding.h"

#include "rtf_core/Windows1251.h"

#include <QStringDecoder>

#include <optional>

namespace {

// Decodes as UTF-8 when the bytes are valid UTF-8.
std::optional<QString> asUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> asWindows1251(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const int byte = rtf::windows1251Byte(character.unicode());
        if (byte < 0)
            return std::nullopt;
        bytes.append(char(byte));
    }
    // Windows-1251 bytes that happen to be valid UTF-8 would be read back as other letters.
    const std::optional<QString> readAsUtf8 = asUtf8(bytes);
    // For example, «Р°» gives the bytes D0 B0, which are UTF-8 for «а», so it is refused; plain
    // ASCII reads the same both ways and passes.
    if (readAsUtf8 && *readAsUtf8 != text)
        return std::nullopt;
    return bytes;
}

} // namespace

QString decode8Bit(QByteArrayView bytes) {
    if (std::optional<QString> text = asUtf8(bytes))
        return *text;
    return rtf::fromWindows1251(bytes);
}

bool fitsWindows1251(const QString& text) {
    return asWindows1251(text).has_value();
}

QByteArray encode8Bit(const QString& text) {
    if (std::optional<QByteArray> bytes = asWindows1251(text))
        return *bytes;
    return text.toUtf8();
}
