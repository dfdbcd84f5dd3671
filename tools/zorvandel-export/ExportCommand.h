#pragma once

#include <QStringList>

// Runs zorvandel-export with its arguments (the program's name left out) and gives its exit
// status: 0 when the file is written, 1 on a problem in the base or the file, 2 on wrong usage.
int runExportCommand(const QStringList& arguments);
