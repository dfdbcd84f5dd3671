/*
 * Joins the digits as text and parses them back into a number.
 */
#include "game/round/SlotTag.h"

#include <QString>

int slotTag(int row, int column) {
    return (QString::number(row) + QString::number(column)).toInt();
}
