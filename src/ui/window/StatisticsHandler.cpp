/*
 * Shows the statistics built from the teams' current cell counts.
 */
#include "rules/game/GameState.h"
#include "rules/round/Statistics.h"
#include "ui/controls/Desktop.h"
#include "ui/window/ApplicationTitle.h"
#include "ui/window/TForm1.h"

void TForm1::Button3Click() {
    desktop().showMessage(applicationTitle(), statisticsText(Game.TeamCells));
}
