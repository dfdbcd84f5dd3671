#pragma once

#include <QString>

// The title for a program file name: folder removed, cut at the first full stop, a capital
// first letter and the rest in lower case (GAME.OLD.EXE and zorvandel give Game and Zorvandel).
QString applicationTitleFor(const QString& programFile);

// The running program's title; it captions every message box.
QString applicationTitle();
