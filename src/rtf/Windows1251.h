#pragma once

namespace rtf {

// The byte that stands for the character in Windows-1251, or -1 when the code page has none.
int windows1251Byte(char16_t character);

} // namespace rtf
