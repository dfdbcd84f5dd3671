#pragma once

#include <QColor>

#include <vector>

namespace rtf {

// Entries without components stand for the automatic colour and are kept as invalid colours,
// so indexes stay aligned with the file.
class ColorTable {
public:
    void add(const QColor& colour) { colours_.push_back(colour); }

    QColor at(int index) const {
        return index >= 0 && size_t(index) < colours_.size() ? colours_[size_t(index)] : QColor();
    }

private:
    std::vector<QColor> colours_;
};

} // namespace rtf
