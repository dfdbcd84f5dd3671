#include "RoundTestSupport.h"

#include "game/round/Statistics.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/Surface.h"

#include <QPushButton>

using Counts = OneBased<int, TeamCount>;
Q_DECLARE_METATYPE(Counts)

class RoundStatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void buttonShowsTheBoardCounts();
};

void RoundStatisticsTest::text_data() {
    QTest::addColumn<Counts>("cells");
    QTest::addColumn<QString>("text");
    QTest::newRow("start position")
        << Counts{0, 4, 4, 4, 4}
        << QStringLiteral("красных: 4\r\nсиних: 4\r\nфиолетовых: 4\r\nзеленых: 4");
    QTest::newRow("a team with no cells")
        << Counts{0, 50, 30, 20, 0}
        << QStringLiteral("красных: 50\r\nсиних: 30\r\nфиолетовых: 20\r\nзеленых: 0");
}

void RoundStatisticsTest::text() {
    // One line per colour in team order, joined by CR LF, with no line break at the end.
    QFETCH(Counts, cells);
    QTEST(statisticsText(cells), "text");
}

void RoundStatisticsTest::buttonShowsTheBoardCounts() {
    // The statistics button shows the last counts in a plain message and leaves the game as it was.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    fixture.chooseAndStart(writeBase(fixture, QStringLiteral("base"), {"Тема"}, {10}));
    Game.TeamCells = {0, 7, 0, 12, 3};
    const QFont canvasFont = fixture.form->surface()->canvasFont;
    clickButton(fixture.form->statisticsButton());
    QCOMPARE(fixture.desktop.shown().size(), 1);
    const FakeDesktop::Asked shown = fixture.desktop.shown().first();
    QCOMPARE(shown.kind, FakeDesktop::Kind::Message);
    QCOMPARE(shown.caption, applicationTitle());
    QCOMPARE(shown.text, QStringLiteral("красных: 7\r\nсиних: 0\r\nфиолетовых: 12\r\nзеленых: 3"));
    QCOMPARE(fixture.form->surface()->canvasFont, canvasFont);
}

QTEST_MAIN(RoundStatisticsTest)
#include "tst_round_statistics.moc"
