#pragma once

#include <QString>

// Prints in UTF-8 the text of a question file as the question area shows it: RTF through the
// RTF reader, anything else as 8-bit plain text. An unreadable file prints the game's
// cannot-open message to stderr. Returns the exit status.
int runTextCommand(const QString& path);
