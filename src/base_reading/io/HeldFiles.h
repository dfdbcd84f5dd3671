#pragma once

#include <algorithm>

// How long a replace or a removal waits for a file that another program holds for a moment: an
// antivirus scan, a preview pane, a backup or a sync tool opens a file without letting others
// replace or delete it, and lets it go within a second or two. The pauses grow, so that a file let
// go at once costs little, and end after about two seconds, so that a file held for good does not
// keep the user waiting.
namespace HeldFiles {

inline constexpr int FirstPauseMs = 10;
inline constexpr int LongestPauseMs = 320;
inline constexpr int LongestWaitMs = 2000;

// The pause after the given number of failed attempts, in milliseconds; 0 when there is no wait
// or it is over, and the last failure stands. Each pause doubles the one before, up to the
// longest, while all of them together stay within the longest wait.
constexpr int pauseAfter(int failures) {
    int pause = 0;
    int waited = 0;
    for (int k = 1; k <= failures; ++k) {
        pause = k == 1 ? FirstPauseMs : std::min(pause * 2, LongestPauseMs);
        waited += pause;
    }
    return waited > LongestWaitMs ? 0 : pause;
}

} // namespace HeldFiles
