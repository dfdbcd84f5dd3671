/*
 * Puts the counts of teams 1 to 4 on four lines parted by CR LF.
 */
#include "round/Statistics.h"

QString statisticsText(const OneBased<int, TeamCount>& teamCells) {
    return QStringLiteral("красных: %1\r\nсиних: %2\r\nфиолетовых: %3\r\nзеленых: %4")
        .arg(teamCells[1])
        .arg(teamCells[2])
        .arg(teamCells[3])
        .arg(teamCells[4]);
}
