#pragma once

#include <QImage>
#include <QString>

// The QR code of a text (error correction medium, so that a smudged or glaring projector still
// reads), black modules on white with the standard quiet zone of four modules on every side.
// Each module is a square of whole pixels, as many as keep the side at least minimumSide:
// a reader fails on modules of uneven width.
QImage qrImage(const QString& text, int minimumSide);
