#pragma once

#include <optional>
#include <vector>

namespace rtf {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Entries without components stand for the automatic colour and are kept as empty entries, so
// indexes stay aligned with the file.
class ColorTable {
public:
    void add(std::optional<Rgb> colour) { colours_.push_back(colour); }

    std::optional<Rgb> at(int index) const {
        return index >= 0 && size_t(index) < colours_.size() ? colours_[size_t(index)]
                                                             : std::nullopt;
    }

private:
    std::vector<std::optional<Rgb>> colours_;
};

} // namespace rtf
