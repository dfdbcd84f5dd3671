#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files hold 8-bit text: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1251,
// the code page in which Russian texts were written on Windows.
QString decode8Bit(QByteArrayView bytes);

// Text for a file that is read back with decode8Bit: Windows-1251 when every character fits it
// and the bytes read back as the same text, otherwise UTF-8.
QByteArray encode8Bit(const QString& text);

// True when encode8Bit gives Windows-1251 for the text.
bool fitsWindows1251(const QString& text);
