#pragma once

#include <QByteArrayView>
#include <QString>

namespace rtf {

// The byte that stands for the character in Windows-1251, or -1 when the code page has none.
int windows1251Byte(char16_t character);

// The text that Windows-1251 bytes stand for, from a table rather than a codec, which a process
// would have to load first. The unassigned byte 0x98 gives U+0098, as Qt's codec gives it.
QString fromWindows1251(QByteArrayView bytes);

} // namespace rtf
