#pragma once

// The game is for four teams, numbered 1..4.
inline constexpr int TeamCount = 4;
