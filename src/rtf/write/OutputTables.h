#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rtf {

class RtfOutput;

// The fonts a document uses, numbered in order of first use; number 0 is the document's default
// font when it names one. Every font is declared Cyrillic, so \'hh escapes in it are Windows-1251.
class FontList {
public:
    explicit FontList(const QString& defaultFamily);

    int number(const QString& family);
    // The default font's number; nothing when the document's default font names no family.
    std::optional<int> defaultNumber() const;
    void write(RtfOutput& output) const;

private:
    QStringList families_;
    QHash<QString, int> numbers_;
    bool hasDefault_ = false;
};

// The colours a document uses, numbered from 1 in order of first use; 0 is the automatic colour.
class ColourList {
public:
    int number(const QColor& colour);
    void write(RtfOutput& output) const;

private:
    std::vector<QRgb> colours_;
    QHash<QRgb, int> numbers_;
};

} // namespace rtf
