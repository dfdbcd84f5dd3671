/*
 * Shows the cell counts held in Game at the moment of the click.
 */
#include "app/ApplicationTitle.h"
#include "app/TForm1.h"
#include "controls/Desktop.h"
#include "game/GameState.h"
#include "round/Statistics.h"

void TForm1::Button3Click() {
    desktop().showMessage(applicationTitle(), statisticsText(Game.TeamCells));
}
