#pragma once

#include <QByteArrayView>
#include <QString>

// Files hold 8-bit text: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1251,
// the code page in which Russian texts were written on Windows.
QString decode8Bit(QByteArrayView bytes);

// The same bytes read in Windows-1251 whatever they look like.
QString decodeWindows1251(QByteArrayView bytes);
