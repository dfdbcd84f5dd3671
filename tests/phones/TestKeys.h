#pragma once

#include "phones/session/TeamKeys.h"

#include <array>

// The teams' keys and colours the phone tests join with.
inline const phones::TeamKeys& testKeys() {
    static const phones::TeamKeys keys({"tokenOne", "tokenTwo", "tokenThree", "tokenFour"},
                                       {"HJKMNP", "ACDEF3", "RTUVWX", "Y34799"});
    return keys;
}

inline const std::array<QString, TeamCount>& testColors() {
    static const std::array<QString, TeamCount> colors{"#ff0000", "#0000ff", "#800080", "#008000"};
    return colors;
}
