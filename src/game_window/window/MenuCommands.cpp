/*
 * Serves the menu: the chosen base's file and folder go into Game, where the game start reads
 * them.
 */
#include "desktop/Desktop.h"
#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"
#include "game_window/window/TForm1.h"

#include <QAction>

void TForm1::GetMyMenu() {
    OpenDialog1.initialDir = desktop().programDir();
    OpenDialog1.filterDescription = QStringLiteral("база вопросов");
    OpenDialog1.filterPattern = QStringLiteral("*.txt");
    // When the dialog gives no file, the earlier BaseFile stays and QuestDir is derived from it
    // again.
    if (const std::optional<QString> chosen = OpenDialog1.execute())
        Game.BaseFile = *chosen;
    Game.QuestDir = baseFolderOf(Game.BaseFile);
}

void TForm1::N1Click() {
    GetMyMenu();
    N3->setEnabled(true);
}

void TForm1::N2Click() {
    close();
}
