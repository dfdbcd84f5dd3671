#include "game/GameState.h"
#include "game/QuestionBase.h"
#include "io/Bitmap.h"
#include "round/QuestionText.h"

#include <QTest>
#include <QTextEdit>

class RoundDemoBaseTest : public QObject {
    Q_OBJECT
private slots:
    void everyQuestionShowsItsFourOptions();
};

void RoundDemoBaseTest::everyQuestionShowsItsFourOptions() {
    // The demo base loads whole, and every question reads with its four numbered options.
    Game = GameState();
    Game.BaseFile = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt");
    Game.QuestDir = questDirOf(Game.BaseFile);
    LoadQuests(Game.BaseFile);
    QVERIFY(Game.TopicCount >= 5);
    QVERIFY(Game.CostCount >= 5);
    int pictures = 0;
    QTextEdit edit;
    for (int row = 1; row <= Game.TopicCount; ++row) {
        QVERIFY(!Game.Topics[row].isEmpty());
        for (int column = 1; column <= Game.CostCount; ++column) {
            const TQuest& quest = Game.Quests[row][column];
            loadQuestionText(quest.TextFile, edit);
            const QString text = edit.toPlainText();
            QVERIFY2(!text.contains(u'\\') && !text.contains(u'\uFFFD'),
                     qPrintable(quest.TextFile));
            for (int option = 1; option <= 4; ++option)
                QVERIFY2(text.contains(QStringLiteral("%1) ").arg(option)),
                         qPrintable(quest.TextFile));
            QVERIFY(quest.RightAns >= 1 && quest.RightAns <= 4);
            if (!quest.PictureFile.isEmpty()) {
                QVERIFY(!loadBitmap(quest.PictureFile).isNull());
                ++pictures;
            }
        }
    }
    QVERIFY(pictures > 0);
}

QTEST_MAIN(RoundDemoBaseTest)
#include "tst_round_demobase.moc"
