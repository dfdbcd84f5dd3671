#include "desktop/HandlerBoundary.h"
#include "fakes/GameFixture.h"
#include "game/board/Board.h"
#include "game/board/Teams.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/BoardDrawing.h"
#include "game_window/window/WindowLayout.h"
#include "question_base/picture/Bitmap.h"

#include <QFile>
#include <QTest>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Purple(128, 0, 128);
const QColor Green(0, 128, 0);

// A picture left over from an earlier game.
QImage earlierPicture() {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

} // namespace

class BoardStartTest : public QObject {
    Q_OBJECT
private slots:
    void startSetsPicturesColoursAndCounter();
    void everyStartReadsThePicturesAgain();
    void failingPicture_data();
    void failingPicture();
    void failedGameStartLeavesBoardUndrawn();
    void shippedPictures_data();
    void shippedPictures();
};

void BoardStartTest::startSetsPicturesColoursAndCounter() {
    // A game start loads the four team pictures from pic/ beside the program, fixes the team
    // colours in the moves labels, zeroes the question counter and enlarges the window's font.
    GameFixture fixture;
    Game.AskedCount = 7;
    fixture.form->StartPole();
    const QRgb pictures[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(128, 0, 128), qRgb(0, 128, 0)};
    for (int team = 1; team <= TeamCount; ++team) {
        QVERIFY(Game.TeamPicture[team].has_value());
        QCOMPARE(Game.TeamPicture[team]->size(), QSize(8, 8));
        QCOMPARE(Game.TeamPicture[team]->pixel(4, 4), pictures[team - 1]);
    }
    QCOMPARE(
        (QList<QColor>{Game.TeamColor[1], Game.TeamColor[2], Game.TeamColor[3], Game.TeamColor[4]}),
        (QList<QColor>{Red, Blue, Purple, Green}));
    QCOMPARE((QList<QColor>{fixture.form->movesLabel(1)->fontColor(),
                            fixture.form->movesLabel(2)->fontColor(),
                            fixture.form->movesLabel(3)->fontColor(),
                            fixture.form->movesLabel(4)->fontColor()}),
             (QList<QColor>{Red, Blue, Purple, Green}));
    QCOMPARE(Game.AskedCount, 0);
    QCOMPARE(fixture.form->font().pointSize(), 15);
    QCOMPARE(fixture.form->turnLabel()->font().pointSize(), 15);
    QCOMPARE(fixture.form->movesLabel(1)->font().pointSize(), 30);
}

void BoardStartTest::everyStartReadsThePicturesAgain() {
    // A changed picture file shows from the next game start on.
    GameFixture fixture;
    fixture.form->StartPole();
    fixture.write(QStringLiteral("pic/2.bmp"), solidBitmap(16, 10, qRgb(255, 255, 0)));
    fixture.form->StartPole();
    QCOMPARE(Game.TeamPicture[2]->size(), QSize(16, 10));
    QCOMPARE(Game.TeamPicture[2]->pixel(0, 0), qRgb(255, 255, 0));
}

void BoardStartTest::failingPicture_data() {
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("message"); // %1: the picture's full path
    QTest::newRow("3.bmp missing")
        << true << QStringLiteral("Cannot open file \"%1\". No such file or directory.");
    QTest::newRow("3.bmp no bitmap") << false << QStringLiteral("Bitmap image is not valid.");
}

void BoardStartTest::failingPicture() {
    // A picture that cannot be read stops the start there: earlier teams have their new
    // pictures, the failing slot an empty one, later slots what they held; colours, label
    // colours, counter and font stay as they were, and the failure is reported.
    QFETCH(bool, missing);
    QFETCH(QString, message);
    GameFixture fixture;
    const QString third = fixture.programDir.filePath(QStringLiteral("pic/3.bmp"));
    if (missing)
        QVERIFY(QFile::remove(third));
    else
        fixture.write(QStringLiteral("pic/3.bmp"), "BM not a bitmap at all");
    for (int team = 1; team <= TeamCount; ++team)
        Game.TeamPicture[team] = earlierPicture();
    Game.AskedCount = 7;
    const QColor labelColor(10, 20, 30);
    fixture.form->movesLabel(1)->setFontColor(labelColor);

    runHandler(applicationTitle(), [&] { fixture.form->StartPole(); });

    QCOMPARE(fixture.desktop.failures(), QStringList{message.replace(QStringLiteral("%1"), third)});
    QCOMPARE(Game.TeamPicture[1]->pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(Game.TeamPicture[2]->pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(Game.TeamPicture[3].has_value());
    QVERIFY(Game.TeamPicture[3]->isNull());
    QCOMPARE(*Game.TeamPicture[4], earlierPicture());
    for (int team = 1; team <= TeamCount; ++team)
        QCOMPARE(Game.TeamColor[team], QColor(Qt::black));
    QCOMPARE(fixture.form->movesLabel(1)->fontColor(), labelColor);
    QCOMPARE(Game.AskedCount, 7);
    QCOMPARE(fixture.form->font().pointSize(), 8);
}

void BoardStartTest::failedGameStartLeavesBoardUndrawn() {
    // "Начать игру" with pic/3.bmp missing reports the failure and draws no board.
    GameFixture fixture;
    QVERIFY(QFile::remove(fixture.programDir.filePath(QStringLiteral("pic/3.bmp"))));
    fixture.write(QStringLiteral("base/q.txt"), "Вопрос");
    const QString base =
        fixture.write(QStringLiteral("base/base.txt"), "1\r\nТема\r\n1\r\n10\r\nq.txt\r\n1\r\n");
    fixture.chooseAndStart(base);
    QCOMPARE(fixture.desktop.failures().size(), 1);
    QVERIFY(fixture.desktop.failures().first().startsWith(QStringLiteral("Cannot open file")));
    QVERIFY(fixture.form->board()->bitmap().isNull());
    QCOMPARE(GameLayout.CellSize, 0);
    QCOMPARE(Game.TeamColor[1], QColor(Qt::black));
}

void BoardStartTest::shippedPictures_data() {
    QTest::addColumn<int>("team");
    QTest::addColumn<QColor>("color");
    QTest::newRow("1, red") << 1 << Red;
    QTest::newRow("2, blue") << 2 << Blue;
    QTest::newRow("3, purple") << 3 << Purple;
    QTest::newRow("4, green") << 4 << Green;
}

void BoardStartTest::shippedPictures() {
    // The pictures that travel with the game are the size of a cell's inside, so the board copies
    // them pixel for pixel: the team's colour with its letter in white, edges mixed of the two.
    QFETCH(int, team);
    QFETCH(QColor, color);
    const QString shipped = QStringLiteral(ZORVANDEL_SOURCE_DIR "/assets/pic/%1.bmp").arg(team);
    const QImage picture = loadBitmap(shipped).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(42, 42));
    int inColor = 0;
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            inColor += pixel == color;
            white += pixel == QColor(Qt::white);
            // A smooth edge lies between the colour and white in every channel.
            QVERIFY(pixel.red() >= color.red() && pixel.green() >= color.green() &&
                    pixel.blue() >= color.blue());
        }
    }
    const int pixels = picture.width() * picture.height();
    QVERIFY2(inColor > pixels / 2, qPrintable(QString::number(inColor)));
    QVERIFY2(white > pixels / 10, qPrintable(QString::number(white)));
    QVERIFY2(inColor + white < pixels, "the letter's edges are not smoothed");

    GameFixture fixture;
    const QString installed = fixture.programDir.filePath(QStringLiteral("pic/%1.bmp").arg(team));
    QVERIFY(QFile::remove(installed));
    QVERIFY(QFile::copy(shipped, installed));
    InitPole();
    fixture.form->StartPole();
    DrawPole(*fixture.form->board());
    const TeamLook& look = teamLook(team);
    const QRect inside(look.cornerColumn * GameLayout.CellSize + 1,
                       look.cornerRow * GameLayout.CellSize + 1, 42, 42);
    QCOMPARE(fixture.form->board()->bitmap().copy(inside).convertToFormat(QImage::Format_RGB32),
             picture);
}

QTEST_MAIN(BoardStartTest)
#include "tst_board_start.moc"
