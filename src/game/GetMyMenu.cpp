/*
 * Lets the user pick a question base and puts its path in the shared game state.
 */
#include "app/TForm1.h"
#include "controls/Desktop.h"
#include "game/GameState.h"
#include "game/QuestionBase.h"

void TForm1::GetMyMenu() {
    OpenDialog1.initialDir = desktop().programDir();
    OpenDialog1.filterDescription = QStringLiteral("база вопросов");
    OpenDialog1.filterPattern = QStringLiteral("*.txt");
    if (const std::optional<QString> chosen = OpenDialog1.execute())
        Game.BaseFile = *chosen;
    // Runs after a cancel too, using the path BaseFile already held.
    Game.QuestDir = questDirOf(Game.BaseFile);
}
