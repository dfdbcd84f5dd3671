#pragma once

#include <QString>

// Prints in UTF-8 the text of a question file as the question area shows it: RTF through the
// RTF reader, anything else as 8-bit plain text. A file the game would refuse prints the game's
// message to stderr. Returns the exit status.
int runTextCommand(const QString& path);
