#pragma once

#include "phones/protocol/PhoneReply.h"

#include <QByteArray>
#include <QImage>

#include <array>

namespace phones {

// A team's picture as the join window shows it and as PNG for the phone's page.
struct TeamPicture {
    QImage image;
    QByteArray png;
};

// The team pictures pic/1.bmp .. pic/4.bmp beside the program, read as the game reads them. A
// picture that cannot be read is shown as a failure, as the game shows it, and its team goes
// without one (a null image and no PNG, which the server then does not serve); the others are
// read all the same.
std::array<TeamPicture, TeamCount> loadTeamPictures();

} // namespace phones
