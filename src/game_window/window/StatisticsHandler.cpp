/*
 * Shows the statistics from the latest cell count, on a button press or when NewQuest finds all
 * questions opened.
 */
#include "desktop/Desktop.h"
#include "game/round/Statistics.h"
#include "game/state/GameState.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/TForm1.h"

void TForm1::Button3Click() {
    desktop().showMessage(applicationTitle(), statisticsText(Game.TeamCells));
}
