#pragma once

#include <QHashFunctions>

// A place in the question grid: topic row and cost column, both counted from 1.
struct Slot {
    int row = 0;
    int column = 0;

    friend bool operator==(const Slot&, const Slot&) = default;
    friend size_t qHash(Slot slot, size_t seed = 0) {
        return qHashMulti(seed, slot.row, slot.column);
    }
};
