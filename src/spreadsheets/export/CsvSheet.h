#pragma once

#include "spreadsheets/export/SheetTable.h"

#include <QByteArray>

// The table as CSV the way Excel saves it for a Russian locale, which it and LibreOffice open
// straight away: UTF-8 with a byte-order mark (without one Excel reads Windows-1251), ";" between
// fields, CR LF between records, and a field quoted when it holds a separator, a quote, a line
// break or spaces at its ends, which the reading would lose.
QByteArray csvSheet(const SheetTable& table);
