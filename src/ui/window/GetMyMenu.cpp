/*
 * Asks for a question base and records it in the shared game state.
 */
#include "rules/game/GameState.h"
#include "rules/game/QuestionBase.h"
#include "ui/controls/Desktop.h"
#include "ui/window/TForm1.h"

void TForm1::GetMyMenu() {
    OpenDialog1.initialDir = desktop().programDir();
    OpenDialog1.filterDescription = QStringLiteral("база вопросов");
    OpenDialog1.filterPattern = QStringLiteral("*.txt");
    if (const std::optional<QString> chosen = OpenDialog1.execute())
        Game.BaseFile = *chosen;
    // Derived after a cancel too, from the base file kept.
    Game.QuestDir = baseFolderOf(Game.BaseFile);
}
