/*
 * Finds the code page for a font's charset and decodes bytes in it. Windows-1251 has its own
 * conversion; other code pages go through Qt decoders, which are looked up under several names and
 * kept by number for later calls.
 */
#include "rtf_core/CodePages.h"

#include "rtf_core/Windows1251.h"

#include <QByteArray>
#include <QList>

namespace rtf {

namespace {

constexpr int WesternCodePage = 1252;

// Names for code pages that Qt may not know by number; empty when there is none, and makeDecoder
// then tries only the numbered forms.
QByteArray knownNameFor(int codePage) {
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 10007:
        return "x-mac-cyrillic";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    // The last digits give the part of the standard: 28595 becomes ISO-8859-5.
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return {};
}

// Tries the known name first, then forms such as windows-1253, cp1253 and ibm-1253, and keeps the
// first that Qt accepts. Gives nullptr if none is, so the caller needs a fallback.
std::unique_ptr<QStringDecoder> makeDecoder(int codePage) {
    QList<QByteArray> names;
    if (const QByteArray known = knownNameFor(codePage); !known.isEmpty())
        names << known;
    const QByteArray number = QByteArray::number(codePage);
    names << "windows-" + number << "cp" + number << "ibm-" + number;
    for (const QByteArray& name : names) {
        // Stateless, because one decoder serves unrelated pieces of text: an incomplete character
        // at the end of one must not run into the next. A multi-byte character therefore has to
        // arrive whole in one call.
        auto decoder =
            std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder->isValid())
            return decoder;
    }
    return nullptr;
}

} // namespace

int codePageForCharset(int charset) {
    switch (charset) {
    case 0:
        return WesternCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        // The OEM charset follows the writer's locale; our files come from Russian Windows.
        return 866;
    default:
        return 0;
    }
}

QString TextDecoders::decode(int codePage, QByteArrayView bytes) {
    if (codePage == 1251)
        return fromWindows1251(bytes);
    return decoderFor(codePage).decode(bytes);
}

QStringDecoder& TextDecoders::decoderFor(int codePage) {
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
        std::unique_ptr<QStringDecoder> decoder = makeDecoder(codePage);
        // An unknown code page is read as Windows' western one rather than failing.
        if (!decoder)
            decoder = makeDecoder(WesternCodePage);
        if (!decoder)
            decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1,
                                                       QStringConverter::Flag::Stateless);
        // Stored under the requested number even when it is a fallback, so a failed search is not
        // repeated. The map owns the decoder, and the returned reference stays valid as more are
        // added.
        found = decoders_.emplace(codePage, std::move(decoder)).first;
    }
    return *found->second;
}

} // namespace rtf
