#pragma once

#include "base_reading/reading/BaseLoader.h"

#include <QString>

// Reads the question base FileName into the game state with loadBase, taking the question files
// from Game.QuestDir. A failing line stops the load and leaves in the game state what was read
// before it; the values the load did not come to keep what they held.
void LoadQuests(const QString& FileName);
