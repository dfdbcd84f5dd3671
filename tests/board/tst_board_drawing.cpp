/*
 * Draws the game board through the real form and checks single pixels, then checks the cell counts
 * taken from the board. The tests work on the global Game and GameLayout, and a new GameFixture
 * supplies the form for each run. The usual path is startAndDraw, which lays the start position,
 * starts the form and paints, after which pixel reads the board's bitmap. Two tests leave this
 * path: one draws into an ImageBox of its own to vary the size, the other sets Game.Pole directly
 * and only recounts.
 */
#include "fakes/GameFixture.h"
#include "game/board/Board.h"
#include "game/state/GameState.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/window/BoardDrawing.h"
#include "game_window/window/WindowLayout.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// The cell edge for a 441-pixel board: 441 / 10 in whole numbers. The pixel positions in the data
// rows are multiples of it.
constexpr int Cell = 44;
// qRgb sets alpha to 255 and QImage::pixel reports the same for opaque images, so colours can be
// compared as whole values.
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
// The fixture's team pictures: one colour each.
constexpr QRgb Pictures[] = {0, qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(128, 0, 128),
                             qRgb(0, 128, 0)};

using Board = std::array<std::array<int, BoardSize>, BoardSize>;

Board filled(int owner) {
    Board board;
    for (auto& row : board)
        row.fill(owner);
    return board;
}

// Teams 1 and 2 get the upper half, 3 and 4 the lower one, in blocks of 25 cells. Row 7, column 2
// gives 1 + 2 + 0 = 3.
Board quadrants() {
    Board board;
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            board[row][column] = 1 + (row >= 5 ? 2 : 0) + (column >= 5 ? 1 : 0);
    return board;
}

// A picture in four colours by quarter, so that a copy that is cropped, shifted or kept in
// proportion shows at the corners of the cell's inside.
QByteArray quarteredBitmap(int width, int height) {
    // A width of 1 halves to 0, so the single pixel of a 1 x 1 picture counts as right and bottom.
    // None of the four colours is black or white, which picturesFillTheInside relies on to tell
    // picture from outline and gap.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixel(x, y, qRgb(right ? 200 : 20, bottom ? 180 : 40, 90));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    image.save(&buffer, "BMP");
    return bytes;
}

QRgb pixel(const GameFixture& fixture, int x, int y) {
    return fixture.form->board()->bitmap().pixel(x, y);
}

// The order matters: DrawPole paints what Game.Pole holds, and InitPole overwrites whatever a test
// put there before. A test that needs a board of its own has to set it afterwards.
void startAndDraw(GameFixture& fixture) {
    InitPole();
    fixture.form->StartPole();
    DrawPole(*fixture.form->board());
}

} // namespace

// Qt Test keeps column values in QVariant, which needs the type declared as a metatype, and the
// macro has to stand at global scope.
Q_DECLARE_METATYPE(Board)

class BoardDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void cellPixels_data();
    void cellPixels();
    void picturesFillTheInside_data();
    void picturesFillTheInside();
    void lastPixelRowAndColumnUntouched();
    void cellSizeFromSmallerSide_data();
    void cellSizeFromSmallerSide();
    void startPosition_data();
    void startPosition();
    void countsAddUpTo100_data();
    void countsAddUpTo100();
};

void BoardDrawingTest::cellPixels_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QRgb>("inside");
    // The bounds are inclusive: column 1 starts at 1 * 44 = 44 and ends at 44 + 43 = 87. Pictures
    // is indexed by team number, its entry 0 being filler.
    QTest::newRow("row 0, column 1: team 1's") << 44 << 87 << 0 << 43 << Pictures[1];
    QTest::newRow("row 4, column 5: free") << 220 << 263 << 176 << 219 << White;
    QTest::newRow("row 9, column 8: team 4's") << 352 << 395 << 396 << 439 << Pictures[4];
    QTest::newRow("row 9, column 0: team 3's") << 0 << 43 << 396 << 439 << Pictures[3];
}

void BoardDrawingTest::cellPixels() {
    // Every cell is a one-pixel black outline on its first and last pixels, white inside or
    // filled with its owner's picture.
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QRgb, inside);
    GameFixture fixture;
    startAndDraw(fixture);
    // Checked first, since the bounds in the data rows hold only for this cell edge.
    QCOMPARE(GameLayout.CellSize, Cell);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool outline = x == left || x == right || y == top || y == bottom;
            if (pixel(fixture, x, y) != (outline ? Black : inside))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
}

void BoardDrawingTest::picturesFillTheInside_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The sizes take in both directions of scaling: 1 x 1 and 10 x 30 have to grow to 42 x 42, 100
    // x 60 has to shrink.
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("10 x 30, taller than wide") << 10 << 30;
    QTest::newRow("100 x 60, wider than tall") << 100 << 60;
}

void BoardDrawingTest::picturesFillTheInside() {
    // A team picture of any size is scaled, whole and without keeping its proportions, into
    // exactly the 42 x 42 inside of each of the team's cells.
    QFETCH(int, width);
    QFETCH(int, height);
    GameFixture fixture;
    // Replaces team 1's picture before the board is started. The corners below are compared with
    // the picture the game loaded, not with the bytes written here.
    fixture.write(QStringLiteral("pic/1.bmp"), quarteredBitmap(width, height));
    startAndDraw(fixture);
    const QImage& picture = *Game.TeamPicture[1];

    // Row 0, column 1: inside from (45, 1) to (86, 42).
    QCOMPARE(pixel(fixture, 45, 1), picture.pixel(0, 0));
    // Kept in proportion, the 10 x 30 picture would be only 14 wide at a height of 42 and would
    // not reach x = 86.
    QCOMPARE(pixel(fixture, 86, 1), picture.pixel(width - 1, 0));
    QCOMPARE(pixel(fixture, 45, 42), picture.pixel(0, height - 1));
    QCOMPARE(pixel(fixture, 86, 42), picture.pixel(width - 1, height - 1));
    for (int y = 0; y <= 43; ++y)
        for (int x = 44; x <= 87; ++x) {
            const bool outline = x == 44 || x == 87 || y == 0 || y == 43;
            const QRgb found = pixel(fixture, x, y);
            // Inside pixels only have to differ from white, which would be a gap, and from black,
            // which would be a thicker outline. Colours blended where two quarters meet pass as
            // well.
            if (outline ? found != Black : found == White || found == Black)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
}

void BoardDrawingTest::lastPixelRowAndColumnUntouched() {
    // The ten cells cover pixels 0..439; the image's last pixel row and column are never drawn.
    GameFixture fixture;
    // Yellow is neither a picture colour nor black or white, so a pixel that still has it was not
    // painted.
    constexpr QRgb Marker = qRgb(255, 255, 0);
    QImage marked(441, 441, QImage::Format_RGB32);
    marked.fill(Marker);
    // The marked image goes in before drawing, so DrawPole has to paint over the existing bitmap
    // and not replace it.
    fixture.form->board()->setPicture(marked);
    startAndDraw(fixture);
    for (int i = 0; i < 441; ++i) {
        QCOMPARE(pixel(fixture, 440, i), Marker);
        QCOMPARE(pixel(fixture, i, 440), Marker);
    }
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 440; ++x)
            if (pixel(fixture, x, y) == Marker)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) not drawn").arg(x).arg(y)));
}

void BoardDrawingTest::cellSizeFromSmallerSide_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cellSize");
    QTest::newRow("441 x 441, the board") << QSize(441, 441) << 44;
    // The grid takes 10 * 30 = 300 pixels, so 200 rows remain below it; in the next row the 200
    // spare columns are at the right.
    QTest::newRow("300 wide, 500 high") << QSize(300, 500) << 30;
    QTest::newRow("500 wide, 300 high") << QSize(500, 300) << 30;
}

void BoardDrawingTest::cellSizeFromSmallerSide() {
    // The cell edge is the image's smaller side divided by ten, and the cells are drawn at it.
    QFETCH(QSize, size);
    QFETCH(int, cellSize);
    GameFixture fixture;
    // startAndDraw is not used here because it paints the form's own board, while this test paints
    // a separate image.
    InitPole();
    fixture.form->StartPole();
    ImageBox image;
    image.resize(size);
    DrawPole(image);
    QCOMPARE(GameLayout.CellSize, cellSize);
    // The last pixel of the last cell, 299 for an edge of 30. It is outline, and one step inwards
    // lies team 4's picture, as the bottom right corner is that team's.
    const int last = 10 * cellSize - 1;
    QCOMPARE(image.bitmap().pixel(last, last), Black);
    QCOMPARE(image.bitmap().pixel(last - 1, last - 1), Pictures[4]);
    // The first pixel past the grid on the longer side: (300, 0) for 500 x 300 and (0, 300) for
    // 300 x 500. The square case uses the lower side, (0, 440).
    const QPoint beyond = size.width() > size.height() ? QPoint(last + 1, 0) : QPoint(0, last + 1);
    QCOMPARE(image.bitmap().pixel(beyond), White);
}

void BoardDrawingTest::startPosition_data() {
    QTest::addColumn<int>("team");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // Top and left are cell indices, not pixels; 8 is the first of the last two rows or columns.
    QTest::newRow("team 1, top left") << 1 << 0 << 0;
    QTest::newRow("team 2, top right") << 2 << 0 << 8;
    QTest::newRow("team 3, bottom left") << 3 << 8 << 0;
    QTest::newRow("team 4, bottom right") << 4 << 8 << 8;
}

void BoardDrawingTest::startPosition() {
    // A new game gives each team the 2 x 2 block of its corner, whatever the board held before,
    // drawn with the team's picture.
    QFETCH(int, team);
    QFETCH(int, top);
    QFETCH(int, left);
    GameFixture fixture;
    // The board starts out owned by some other team, so the tested team's cells can come only from
    // InitPole, and the free cell checked at the end shows that old owners are cleared.
    Game.Pole = filled(team == 1 ? 2 : 1);
    startAndDraw(fixture);
    // Counting over the whole board proves that the team owns nothing outside its block.
    int owned = 0;
    for (const auto& row : Game.Pole)
        owned += int(std::count(row.begin(), row.end(), team));
    QCOMPARE(owned, 4);
    for (int row = top; row < top + 2; ++row)
        for (int column = left; column < left + 2; ++column) {
            QCOMPARE(Game.Pole[row][column], team);
            QCOMPARE(pixel(fixture, column * Cell + 22, row * Cell + 22), Pictures[team]);
        }
    QCOMPARE(Game.Pole[4][5], 0);
    QCOMPARE(pixel(fixture, 5 * Cell + 22, 4 * Cell + 22), White);
}

void BoardDrawingTest::countsAddUpTo100_data() {
    QTest::addColumn<Board>("board");
    QTest::addColumn<QList<int>>("counts"); // teams 1..4, then free
    // Four blocks of four cells leave 100 - 16 = 84 free. The board is built by hand, so the
    // recount is tested apart from InitPole.
    Board start = filled(0);
    for (int i : {0, 1}) {
        start[i][0] = start[i][1] = 1;
        start[i][8] = start[i][9] = 2;
        start[8 + i][0] = start[8 + i][1] = 3;
        start[8 + i][8] = start[8 + i][9] = 4;
    }
    // 97 zeros plus the 7 and the -1 make 99 free cells. Neither value is a team number, so a
    // recount must not use them to pick a team's counter.
    Board stray = filled(0);
    stray[3][3] = 7;
    stray[3][4] = -1;
    stray[3][5] = 2;
    QTest::newRow("start position") << start << QList<int>{4, 4, 4, 4, 84};
    QTest::newRow("empty board") << filled(0) << QList<int>{0, 0, 0, 0, 100};
    QTest::newRow("one quarter each") << quadrants() << QList<int>{25, 25, 25, 25, 0};
    QTest::newRow("all team 3's") << filled(3) << QList<int>{0, 0, 100, 0, 0};
    QTest::newRow("values other than 1..4 count as free") << stray << QList<int>{0, 1, 0, 0, 99};
}

void BoardDrawingTest::countsAddUpTo100() {
    // A recount gives each team's cells and the free ones, which always add up to 100.
    QFETCH(Board, board);
    QFETCH(QList<int>, counts);
    GameFixture fixture;
    Game.Pole = board;
    // Wrong counts beforehand show that ReCount starts from zero and does not add to what is
    // there.
    Game.TeamCells = {0, 9, 9, 9, 9};
    Game.FreeCells = 9;
    fixture.form->ReCount();
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{Game.TeamCells[1], Game.TeamCells[2], Game.TeamCells[3], Game.TeamCells[4],
                         Game.FreeCells}),
             counts);
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 100);
}

// The form and its controls are widgets and need the application object that this macro creates.
QTEST_MAIN(BoardDrawingTest)
#include "tst_board_drawing.moc"
