#pragma once

#include <QString>

#include <unordered_map>

namespace rtf {

struct FontEntry {
    QString name;
    // 0 when the font does not choose a code page and the document's one applies.
    int codePage = 0;
};

class FontTable {
public:
    void setDefaultFont(int number) { defaultFont_ = number; }
    FontEntry& define(int number) { return fonts_[number]; }

    // -1 stands for the default font; unknown numbers give nullptr.
    const FontEntry* find(int number) const;
    int codePageFor(int number, int documentCodePage) const;

private:
    std::unordered_map<int, FontEntry> fonts_;
    int defaultFont_ = 0;
};

} // namespace rtf
