#pragma once

// Replaces this process with the internal program that runs the commands needing Qt Gui, found
// from this program's own folder, with the same arguments: its output and exit status become
// this command's. Returns only when it cannot be started, after saying why on stderr, with the
// status 2. A QCoreApplication must exist.
int runInternalProgram(char* const argv[]);
