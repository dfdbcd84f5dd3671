// Plays the real game in a real X server as a quiz host would: the mouse and keyboard come from
// xdotool, what the game shows is read back from screenshots of the screen.

#include "GameDriver.h"
#include "XDriver.h"

#include "game/state/GameState.h"
#include "game/state/QuestionBase.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

class GameEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void playsARound();
};

void GameEndToEnd::playsARound() {
    // A host chooses the demo base in the dialog, opens a question, takes the teams' answers, and
    // the right team's press on the board captures the cell; "Выход" ends the game.
    const QString program =
        programUnderTest("ZORVANDEL_E2E_GAME", QStringLiteral(ZORVANDEL_RUNTIME_DIR "/zorvandel"));
    const QString base =
        QFileInfo(QFileInfo(program).canonicalPath() + "/bases/demo/demo.txt").absoluteFilePath();
    QVERIFY2(QFileInfo::exists(base), qPrintable(base));
    Game.BaseFile = base;
    Game.QuestDir = baseFolderOf(base);
    LoadQuests(base);
    const int right = Game.Quests[1][1].RightAns;

    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    startProgram(game, program);
    QVERIFY2(game.waitForStarted(), qPrintable(program));
    const qint64 pid = game.processId();
    const auto finishGame = qScopeGuard([&] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });

    GameDriver host(pid);
    QVERIFY(host.findWindow());
    QVERIFY(host.chooseBase(typedPath(base)));

    // "Начать игру": the board appears with the teams in their corners.
    QVERIFY(host.startGame());
    QVERIFY2(shareOf(screenshot(), host.cell(0, 0), Qt::red) > 0.5, "team 1's corner is not red");
    QVERIFY2(shareOf(screenshot(), host.cell(4, 4), Qt::white) > 0.9,
             "the middle of the board is not free");

    // The first question of the first topic: the teams' answer groups show their items.
    QVERIFY(host.openFirstQuestion(Game.TopicCount, Game.CostCount));

    // Team 1 answers right, the others wrong: "Принять" is enabled, its caption no longer grey.
    for (int team = 1; team <= 4; ++team)
        click(host.answerItem(team, team == 1 ? right : right % 4 + 1));
    QVERIFY(host.waitForAcceptEnabled());

    // "Принять": team 1's moves show in its colour.
    click(host.acceptButton().center());
    QVERIFY(host.waitForFirstTeamMoves());
    screenshot().save(QStringLiteral("e2e-answered.png"));

    // Team 1 spends its move on a free cell in the middle of the board.
    click(host.cell(4, 4) + QPoint(CellSize / 2, CellSize / 2));
    QVERIFY(waitFor([&] { return shareOf(screenshot(), host.cell(4, 4), Qt::red) > 0.5; },
                    "captured cell"));
    screenshot().save(QStringLiteral("e2e-captured.png"));

    // "Выход" ends the game.
    QVERIFY(host.exit());
    QVERIFY2(game.waitForFinished(DriverTimeout), "the game did not end on Выход");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(GameEndToEnd)
#include "e2e_game.moc"
