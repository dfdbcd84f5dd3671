#pragma once

#include <QColor>

#include <vector>

namespace rtf {

// Entries without components stand for the automatic colour and are kept as invalid colours,
// so indexes stay aligned with the file.
class ColorTable {
public:
    void add(const QColor& colour) { m_colours.push_back(colour); }

    QColor at(int index) const {
        return index >= 0 && size_t(index) < m_colours.size() ? m_colours[size_t(index)] : QColor();
    }

private:
    std::vector<QColor> m_colours;
};

} // namespace rtf
