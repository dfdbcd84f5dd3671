#pragma once

// A place in the question grid: topic row and cost column, both counted from 1.
struct Slot {
    int row = 0;
    int column = 0;

    friend bool operator==(const Slot&, const Slot&) = default;
};
