/*
 * Builds a table's CSV bytes in memory, header first and then each row's cells in column order.
 * csvField quotes one value where needed and csvRecord joins the values and ends the line.
 */
#include "spreadsheets/export/CsvSheet.h"

#include <QStringList>

namespace {

constexpr QChar Separator = u';';

QString csvField(const QString& text) {
    const bool quoted = text.contains(Separator) || text.contains(u'"') || text.contains(u'\n') ||
                        text.contains(u'\r') || text != text.trimmed();
    if (!quoted)
        return text;
    QString field = text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // say "hi" becomes "say ""hi""".
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QString csvRecord(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(Separator) + QStringLiteral("\r\n");
}

} // namespace

QByteArray csvSheet(const SheetTable& table) {
    QString text = csvRecord(table.header);
    for (const SheetRow& row : table.rows) {
        QStringList fields;
        for (int column = 0; column < SheetColumnCount; ++column)
            fields << sheetCell(row, column).text;
        text += csvRecord(fields);
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}
