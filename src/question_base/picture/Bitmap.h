#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Reads a Windows bitmap file. A file that cannot be read fails with the cannot-open message;
// one that is no bitmap, or whose header claims a size beyond any sane picture, fails with
// "Bitmap image is not valid" before any pixel memory is taken.
QImage loadBitmap(const QString& path);

// The same for bytes already read.
QImage decodeBitmap(QByteArrayView bytes);
