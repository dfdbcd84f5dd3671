// Draws the four team pictures that travel with the game as 1.bmp .. 4.bmp into the folder given:
// the team's colour with its letter in white and smooth edges, exactly the size of a board cell's
// inside, so that the board copies them one to one and they stay crisp on a projector.

#include "game/board/Rules.h"
#include "game/board/Teams.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The board image is 441 pixels square; a cell's outline takes one pixel on each side.
constexpr int BoardImageSide = 441;
const int PictureSide = cellSizeFor(BoardImageSide, BoardImageSide) - 2;

// The letter fills about two thirds of the picture's height, leaving a margin of colour.
constexpr double LetterShare = 0.62;

QImage teamPicture(const TeamLook& look) {
    QImage picture(PictureSide, PictureSide, QImage::Format_RGB32);
    picture.fill(look.color);

    // Liberation Sans has Arial's shapes, and comes with the game's build dependencies.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath letter;
    letter.addText(0, 0, font, QString(look.letter));
    // Centre the letter's own outline, not its line box: capitals have no descent.
    const QRectF outline = letter.boundingRect();
    const double scale = LetterShare * PictureSide / outline.height();
    QTransform placement;
    placement.translate(PictureSide / 2.0, PictureSide / 2.0);
    placement.scale(scale, scale);
    placement.translate(-outline.center().x(), -outline.center().y());

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(placement.map(letter), Qt::white);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-team-pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    for (int team = 1; team <= TeamCount; ++team) {
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(team));
        // Qt writes a picture without alpha as an uncompressed 24-bit Windows bitmap.
        if (!teamPicture(teamLook(team)).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
