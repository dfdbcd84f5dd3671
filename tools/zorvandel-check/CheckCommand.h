#pragma once

#include <QString>

// Checks the base as a quiz author needs before the game and prints the report in UTF-8.
// Returns 0 when the base will play cleanly, 1 when it has problems.
int runCheckCommand(const QString& basePath);
