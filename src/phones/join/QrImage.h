#pragma once

#include <QImage>
#include <QString>

// The QR code of a text (error correction medium, so that a smudged or glaring projector still
// reads), black modules on white with the standard quiet zone of four modules on every side.
// Each module is a square of modulePixels (at least 1) whole pixels: a reader fails on modules of
// uneven width, which scaling an image by a fraction gives.
QImage qrImage(const QString& text, int modulePixels);
