/*
 * Builds the two XML parts of an OpenDocument spreadsheet in memory and hands them, with the
 * mimetype, to zipArchive, which makes the package. contentXml drives the work: it writes the
 * column styles, then the right answer's rule, then the table that refers to both by name. The
 * cells' values come from sheetCell and the widths from sheetColumnWidths, so what a column holds
 * is decided there and not here. The helpers share one QXmlStreamWriter and append to it in
 * document order; a helper that leaves an element open would shift everything written after it.
 */
#include "spreadsheets/export/OdsSheet.h"

#include "spreadsheets/export/ZipWriting.h"
#include "spreadsheets/import/CellTable.h"

#include <QXmlStreamWriter>

#include <utility>

namespace {

// Elements and attributes are written by namespace address, and the writer puts in the prefix that
// contentXml or manifestXml declared for it.
const QString Office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString Style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString Text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString Table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString Fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString Manifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

// Written twice, as the mimetype entry and as the manifest's type for the whole package; the two
// must agree.
const QString MimeType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
// Names the table and also stands in the rule's base cell address, which has to point into that
// same table.
const QString SheetName = QStringLiteral("Вопросы");
// Ties the rule to its cells: writeRightAnswerRule defines it, while writeCell and the spare rows
// in contentXml refer to it.
const QString RightAnswerRule = QStringLiteral("rightAnswer");
// A character of the default font, with the cell's margins, as LibreOffice sizes a column of
// Excel's width in characters.
constexpr double CentimetresPerCharacter = 0.25;
// Rows below the questions where the right answer's rule still holds, for rows the author adds.
constexpr int RowsForMore = 1000;

// A paragraph of a cell: runs of spaces and tabs are elements of their own, since XML would
// fold them.
void writeParagraph(QXmlStreamWriter& xml, QStringView line) {
    // Ordinary characters gather in plain, which is written out before every tab or space element
    // so that text and elements keep their order.
    xml.writeStartElement(Text, QStringLiteral("p"));
    QString plain;
    for (qsizetype k = 0; k < line.size(); ++k) {
        if (line[k] == u'\t') {
            xml.writeCharacters(std::exchange(plain, QString()));
            xml.writeEmptyElement(Text, QStringLiteral("tab"));
            continue;
        }
        // A single space between words survives as it is; a space is lost at the start of a line
        // or after another space. In "a   b" the first space stays in plain and the other two
        // become one element with a count of 2.
        const bool folded = line[k] == u' ' && (k == 0 || line[k - 1] == u' ');
        if (!folded) {
            plain += line[k];
            continue;
        }
        qsizetype spaces = 0;
        while (k + spaces < line.size() && line[k + spaces] == u' ')
            ++spaces;
        xml.writeCharacters(std::exchange(plain, QString()));
        xml.writeEmptyElement(Text, QStringLiteral("s"));
        // The count is 1 when the attribute is missing, so a lone space needs none.
        if (spaces > 1)
            xml.writeAttribute(Text, QStringLiteral("c"), QString::number(spaces));
        // The loop's own ++k takes the last step past the run; with two spaces at 2 and 3, k
        // becomes 3 here and 4 at the next turn.
        k += spaces - 1;
    }
    xml.writeCharacters(plain);
    xml.writeEndElement();
}

// An empty cell still gets its element, since a cell's column follows from its place in the row:
// leaving one out would move the rest of the row to the left. Such a cell has neither a value type
// nor a paragraph.
void writeCell(QXmlStreamWriter& xml, const SheetCell& cell, int column, bool header) {
    xml.writeStartElement(Table, QStringLiteral("table-cell"));
    if (header)
        xml.writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("header"));
    // The rule is attached even when the right answer is empty, so that a number typed there later
    // is checked. The header's cell goes without it, as it holds words.
    if (column == RightColumn && !header)
        xml.writeAttribute(Table, QStringLiteral("content-validation-name"), RightAnswerRule);
    // A number is stored in the value attribute, and the paragraph below merely shows it. The
    // number is tested first because such a cell has text too.
    if (cell.number) {
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("float"));
        xml.writeAttribute(Office, QStringLiteral("value"), QString::number(*cell.number));
    } else if (!cell.text.isEmpty()) {
        xml.writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
    }
    // A cell's line break is a new paragraph. The split keeps empty parts, so a blank line between
    // two others stays as an empty paragraph.
    if (!cell.text.isEmpty())
        for (QStringView line : QStringView(cell.text).split(u'\n'))
            writeParagraph(xml, line);
    xml.writeEndElement();
}

// Names the styles "column0", "column1" and so on by position; contentXml builds the same names
// for its columns, so both must change together. A width of 12 characters comes out as 3cm, and
// one of 60 as 15cm.
void writeStyles(QXmlStreamWriter& xml, const QList<int>& widths) {
    xml.writeStartElement(Office, QStringLiteral("automatic-styles"));
    for (qsizetype column = 0; column < widths.size(); ++column) {
        xml.writeStartElement(Style, QStringLiteral("style"));
        xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("column%1").arg(column));
        xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-column"));
        // An empty element needs no closing call, yet takes attributes until the next thing is
        // written. The writeEndElement after it therefore closes the style.
        xml.writeEmptyElement(Style, QStringLiteral("table-column-properties"));
        xml.writeAttribute(Style, QStringLiteral("column-width"),
                           QStringLiteral("%1cm").arg(widths[column] * CentimetresPerCharacter));
        xml.writeEndElement();
    }
    xml.writeStartElement(Style, QStringLiteral("style"));
    xml.writeAttribute(Style, QStringLiteral("name"), QStringLiteral("header"));
    xml.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(Style, QStringLiteral("text-properties"));
    xml.writeAttribute(Fo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
    xml.writeEndElement();
}

// The help and the error message differ in their element's name and in the message type, which the
// error alone has: "stop" makes the program refuse the entry rather than warn about it.
void writeMessage(QXmlStreamWriter& xml, const QString& element, const QString& title,
                  const QString& text) {
    xml.writeStartElement(Table, element);
    xml.writeAttribute(Table, QStringLiteral("title"), title);
    xml.writeAttribute(Table, QStringLiteral("display"), QStringLiteral("true"));
    if (element == QStringLiteral("error-message"))
        xml.writeAttribute(Table, QStringLiteral("message-type"), QStringLiteral("stop"));
    xml.writeTextElement(Text, QStringLiteral("p"), text);
    xml.writeEndElement();
}

// The condition takes its upper bound from SheetAnswerCount, but the messages spell out the 4 and
// the answers' column names, so a change of that count has to be carried into the texts by hand.
void writeRightAnswerRule(QXmlStreamWriter& xml) {
    xml.writeStartElement(Table, QStringLiteral("content-validations"));
    xml.writeStartElement(Table, QStringLiteral("content-validation"));
    xml.writeAttribute(Table, QStringLiteral("name"), RightAnswerRule);
    // In the words LibreOffice writes and reads: the condition's grammar has one namespace
    // prefix, and the bounds are separated by a comma.
    xml.writeAttribute(Table, QStringLiteral("condition"),
                       QStringLiteral("of:cell-content-is-whole-number() and "
                                      "cell-content-is-between(1,%1)")
                           .arg(SheetAnswerCount));
    xml.writeAttribute(Table, QStringLiteral("allow-empty-cell"), QStringLiteral("true"));
    // Row 2 is the first one below the header, counted from 1 as in a cell's address.
    xml.writeAttribute(
        Table, QStringLiteral("base-cell-address"),
        QStringLiteral("%1.%2%3").arg(SheetName).arg(columnLetters(RightColumn)).arg(2));
    writeMessage(xml, QStringLiteral("help-message"), QStringLiteral("Верный ответ"),
                 QStringLiteral("Номер верного ответа: от 1 до 4."));
    writeMessage(xml, QStringLiteral("error-message"), QStringLiteral("Не тот номер"),
                 QStringLiteral("Верный ответ — целое число от 1 до 4: номер ответа в столбцах "
                                "«Ответ 1» … «Ответ 4»."));
    xml.writeEndElement();
    xml.writeEndElement();
}

// The order of the parts is the format's own: automatic styles before the body, and the rules
// before the table whose cells use them.
QByteArray contentXml(const SheetTable& table) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared before the first element, so that all the prefixes land on the root.
    xml.writeNamespace(Office, QStringLiteral("office"));
    xml.writeNamespace(Style, QStringLiteral("style"));
    xml.writeNamespace(Text, QStringLiteral("text"));
    xml.writeNamespace(Table, QStringLiteral("table"));
    xml.writeNamespace(Fo, QStringLiteral("fo"));
    // No element or attribute is in this namespace: the prefix occurs inside the text of the
    // rule's condition, where the writer cannot see it, so it has to be declared by hand.
    xml.writeNamespace(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:of:1.2"),
                       QStringLiteral("of"));
    xml.writeStartElement(Office, QStringLiteral("document-content"));
    xml.writeAttribute(Office, QStringLiteral("version"), QStringLiteral("1.2"));
    writeStyles(xml, sheetColumnWidths(table));
    xml.writeStartElement(Office, QStringLiteral("body"));
    xml.writeStartElement(Office, QStringLiteral("spreadsheet"));
    writeRightAnswerRule(xml);
    xml.writeStartElement(Table, QStringLiteral("table"));
    xml.writeAttribute(Table, QStringLiteral("name"), SheetName);
    // Columns are described before the first row, one for every style that writeStyles made.
    for (int column = 0; column < SheetColumnCount; ++column) {
        xml.writeEmptyElement(Table, QStringLiteral("table-column"));
        xml.writeAttribute(Table, QStringLiteral("style-name"),
                           QStringLiteral("column%1").arg(column));
    }
    xml.writeStartElement(Table, QStringLiteral("table-row"));
    // A header shorter than the columns gives empty cells, since value() returns an empty string
    // past the end.
    for (int column = 0; column < SheetColumnCount; ++column)
        writeCell(xml, {table.header.value(column), std::nullopt}, column, true);
    xml.writeEndElement();
    for (const SheetRow& row : table.rows) {
        xml.writeStartElement(Table, QStringLiteral("table-row"));
        for (int column = 0; column < SheetColumnCount; ++column)
            writeCell(xml, sheetCell(row, column), column, false);
        xml.writeEndElement();
    }
    // One row element stands for all the spare rows. Its first cell is repeated RightColumn times
    // and so covers columns 0 to RightColumn - 1, which puts the second cell, with the rule,
    // exactly in the right answer's column.
    xml.writeStartElement(Table, QStringLiteral("table-row"));
    xml.writeAttribute(Table, QStringLiteral("number-rows-repeated"), QString::number(RowsForMore));
    xml.writeEmptyElement(Table, QStringLiteral("table-cell"));
    xml.writeAttribute(Table, QStringLiteral("number-columns-repeated"),
                       QString::number(RightColumn));
    xml.writeEmptyElement(Table, QStringLiteral("table-cell"));
    xml.writeAttribute(Table, QStringLiteral("content-validation-name"), RightAnswerRule);
    xml.writeEndElement();
    // Also closes the elements still open here: the table, the spreadsheet, the body and the root.
    xml.writeEndDocument();
    return bytes;
}

// Lists the package itself as "/" with the spreadsheet's type, then its one content part. The
// mimetype and the manifest are not listed.
QByteArray manifestXml() {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(Manifest, QStringLiteral("manifest"));
    xml.writeStartElement(Manifest, QStringLiteral("manifest"));
    xml.writeAttribute(Manifest, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto fileEntry = [&xml](const QString& path, const QString& type) {
        xml.writeEmptyElement(Manifest, QStringLiteral("file-entry"));
        xml.writeAttribute(Manifest, QStringLiteral("full-path"), path);
        xml.writeAttribute(Manifest, QStringLiteral("media-type"), type);
    };
    fileEntry(QStringLiteral("/"), MimeType);
    fileEntry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    xml.writeEndDocument();
    return bytes;
}

} // namespace

// The mimetype has to be the first entry and uncompressed, so that a program can tell the file's
// type from its opening bytes; zipArchive keeps the order given here.
QByteArray odsSheet(const SheetTable& table, const QString& target) {
    return zipArchive({{QStringLiteral("mimetype"), MimeType.toUtf8(), true},
                       {QStringLiteral("content.xml"), contentXml(table)},
                       {QStringLiteral("META-INF/manifest.xml"), manifestXml()}},
                      target);
}
