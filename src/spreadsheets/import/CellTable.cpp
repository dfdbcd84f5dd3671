/*
 * Gives columns their spreadsheet letters and number cells their text.
 */
#include "spreadsheets/import/CellTable.h"

#include <cmath>

// There is no zero digit, hence the n - 1: column 27 starts at n = 28, gives B, then n = 1 gives
// A, so "AB".
QString columnLetters(qsizetype column) {
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

QString numberText(QStringView value) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        return value.toString();
    // Below 2^53 every whole double is exact, and a qint64 holds it.
    if (number == std::floor(number) && std::abs(number) < 9007199254740992.0)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}
