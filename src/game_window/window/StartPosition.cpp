#include "game_window/window/TForm1.h"

#include "desktop/Desktop.h"
#include "game/board/Teams.h"
#include "game/state/GameState.h"
#include "game_window/controls/Label.h"
#include "question_base/picture/Bitmap.h"

void TForm1::StartPole() {
    // Each slot gets a new, empty picture before its file is read, so a failing file leaves the
    // earlier teams' new pictures, an empty one in its own slot and the later slots as they were.
    for (int team = 1; team <= TeamCount; ++team) {
        Game.TeamPicture[team] = QImage();
        Game.TeamPicture[team] =
            loadBitmap(desktop().programDir() + QStringLiteral("pic/%1.bmp").arg(team));
    }
    Game.AskedCount = 0;
    for (int team = 1; team <= TeamCount; ++team)
        Game.TeamColor[team] = teamLook(team).color;
    for (int team = 1; team <= TeamCount; ++team)
        movesLabel(team)->setFontColor(Game.TeamColor[team]);
    QFont windowFont = font();
    windowFont.setPointSize(15);
    setFont(windowFont);
}
