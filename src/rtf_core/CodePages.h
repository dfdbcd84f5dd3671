#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <unordered_map>

namespace rtf {

constexpr int MaxCodePage = 65535;

// The Windows code page that a font's \fcharset stands for; 0 when the charset leaves the
// choice to the document's own code page.
int codePageForCharset(int charset);

// Decodes 8-bit text in any Windows code page, building each decoder once.
class TextDecoders {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder& decoderFor(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

} // namespace rtf
