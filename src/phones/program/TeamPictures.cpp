/*
 * Builds the per-team pictures by decoding one bitmap per team from the program's folder and
 * encoding it again as PNG in memory, with every team handled in its own boundary call.
 */
#include "phones/program/TeamPictures.h"

#include "base_reading/io/Errors.h"
#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "game_window/window/ApplicationTitle.h"
#include "question_base/picture/Bitmap.h"

#include <QBuffer>

namespace phones {
namespace {

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw GameFailure(QStringLiteral("Не удалось подготовить картинку команды для телефона"));
    return bytes;
}

} // namespace

std::array<TeamPicture, TeamCount> loadTeamPictures() {
    std::array<TeamPicture, TeamCount> pictures;
    for (int team = 1; team <= TeamCount; ++team) {
        runHandler(applicationTitle(), [&pictures, team] {
            const QImage image =
                loadBitmap(desktop().programDir() + QStringLiteral("pic/%1.bmp").arg(team));
            // The slot is written only after both the image and its PNG exist, so a failed
            // encoding also leaves the image null.
            pictures[team - 1] = {image, pngOf(image)};
        });
    }
    return pictures;
}

} // namespace phones
