#pragma once

#include <QString>

// The title for a program file name: folder removed, cut at the first full stop, the first
// letter kept and the rest in lower case (GAME.OLD.EXE gives Game).
QString applicationTitleFor(const QString& programFile);

// The running program's title; it captions every message box.
QString applicationTitle();
