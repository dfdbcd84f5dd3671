#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// An RTF document of the two fonts (Arial, and Times New Roman in Cyrillic) and two colours (red,
// blue) that the samples' bodies refer to, around body.
inline QByteArray wrap(const QByteArray& body) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Times New "
           "Roman;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
           body + "}";
}

// The image as a file of this format would hold it.
inline QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
