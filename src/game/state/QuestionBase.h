#pragma once

#include "base_reading/reading/BaseLoader.h"

#include <QString>

// Reads the question base FileName into the game state with loadBase, taking the question files
// from Game.QuestDir. Every value is stored as soon as it is read; a failing line stops the load
// and leaves what was stored before it. The observer, when given, is told every item as it is
// read, after it has been stored.
void LoadQuests(const QString& FileName, BaseReadObserver* observer = nullptr);
