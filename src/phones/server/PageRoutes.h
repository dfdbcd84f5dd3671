#pragma once

#include "phones/protocol/PhoneReply.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace phones {

struct PageResponse {
    QByteArray body;
    QByteArray contentType;
};

// What the server answers to a GET of this path: the page and its two files from the
// resources, a team's picture from the bytes the program handed in, or nothing (404). Paths are
// matched whole against this fixed list, so no part of a request ever names a file.
std::optional<PageResponse> pageFor(const QString& path,
                                    const std::array<QByteArray, TeamCount>& pictures);

} // namespace phones
