#pragma once

#include <QString>

// Loads the base with the game's own loader and prints what it read, one tab-separated line per
// item, then the failure as the game would report it. Returns the exit status.
int runDumpCommand(const QString& basePath);
