/*
 * Encodes the text's UTF-8 bytes as a QR code and paints only its dark modules; the light ones and
 * the quiet zone are the white fill left showing.
 */
#include "phones/join/QrImage.h"

#include <QPainter>

#include <qrcodegen.hpp>

namespace {

// Readers need this much white around the code to find its edges.
constexpr int QuietZone = 4;

} // namespace

QImage qrImage(const QString& text, int modulePixels) {
    const qrcodegen::QrCode code =
        qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    // A code of 25 modules becomes 25 + 2 * 4 = 33, so at 3 pixels a module the image is 99 pixels
    // wide.
    const int modules = code.getSize() + 2 * QuietZone;
    QImage image(modules * modulePixels, modules * modulePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code.getSize(); ++y)
        for (int x = 0; x < code.getSize(); ++x)
            if (code.getModule(x, y))
                painter.fillRect((x + QuietZone) * modulePixels, (y + QuietZone) * modulePixels,
                                 modulePixels, modulePixels, Qt::black);
    return image;
}
