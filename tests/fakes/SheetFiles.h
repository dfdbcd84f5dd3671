#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Spreadsheet files built in memory for tests and fuzzing: zip archives written with minizip's
// writer, and XLSX and ODS files made of the XML a test gives.

struct ZipEntry {
    QString name;
    QByteArray bytes;
};

// The entries as a deflated zip archive, in order.
QByteArray zipArchive(const QList<ZipEntry>& entries);

// An XLSX workbook written by hand: each sheet's <worksheet> content (its sheetData and what
// follows), and the <si> items of its shared strings. The workbook lists the sheets in order,
// through relationship ids that run the other way, so that only a reader that follows the
// relationships finds the first sheet.
QByteArray xlsxWorkbook(const QStringList& sheets, const QString& sharedStrings = QString());

// An OpenDocument spreadsheet whose office:spreadsheet holds the given tables' XML.
QByteArray odsSpreadsheet(const QString& tables);

// One row of text cells for either format: the cells of the row numbered row, columns A on.
QString xlsxTextRow(int row, const QStringList& cells);
QString odsTextRow(const QStringList& cells);
