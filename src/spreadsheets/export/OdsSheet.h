#pragma once

#include "spreadsheets/export/SheetTable.h"

#include <QByteArray>
#include <QString>

// The table as an OpenDocument spreadsheet of one sheet, laid out as xlsxSheet lays it out: the
// header in bold, the columns' widths, costs and right answers as numbers, the right answer held
// to 1..4 by the sheet's own validity rule. The least a reader needs: the mimetype, one flat
// content.xml and the manifest. Fails as zipArchive does.
QByteArray odsSheet(const SheetTable& table, const QString& target);
