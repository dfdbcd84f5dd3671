/*
 * Builds spreadsheet files as bytes, so that tests can feed a reader sheets of known XML.
 * xlsxTextRow() and odsTextRow() make escaped rows of text; a test wraps them, or XML of its own,
 * into sheets or tables and passes these to xlsxWorkbook() or odsSpreadsheet(), which add the
 * surrounding parts. Both end in zipArchive(), which writes a real archive to a temporary folder
 * and reads it back. XML handed to the two file builders goes in unescaped, so the caller answers
 * for its being well formed.
 */
#include "fakes/SheetFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>

namespace {

// Column letters are base 26 without a zero digit, hence the n - 1 in both places. Column 27
// starts as n = 28: 27 % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A", so the result is "AB".
// Column 0 is "A".
QString cellLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

} // namespace

QByteArray zipArchive(const QList<ZipEntry>& entries) {
    // minizip opens its archive by path here, so the zip passes through a file. The folder and the
    // file go when this object is destroyed, after the bytes have been read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("archive.zip"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create a zip archive in a temporary folder");
    for (const ZipEntry& entry : entries) {
        // Kept in a variable because the calls below take a bare pointer into it.
        const QByteArray name = entry.name.toUtf8();
        zip_fileinfo info{};
        // Open, write and close must run in this order for each entry; || stops at the first call
        // that fails. The last argument of the open call turns on the zip64 form.
        if (zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, entry.bytes.constData(), unsigned(entry.bytes.size())) !=
                ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("cannot write a zip entry");
    }
    // Closing writes the zip's central directory, without which the archive cannot be read, so it
    // comes before the file is opened again.
    zipClose(zip, nullptr);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the zip archive back");
    return file.readAll();
}

QByteArray xlsxWorkbook(const QStringList& sheets, const QString& sharedStrings) {
    const QString main =
        QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relationships =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QString sheetList;
    QString workbookRels;
    QList<ZipEntry> entries;
    // The content types name no part: a reader has to find the sheets through the relationships.
    entries.append({QStringLiteral("[Content_Types].xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
    entries.append({QStringLiteral("_rels/.rels"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                    "officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"xl/workbook.xml\"/></Relationships>"});
    for (qsizetype n = 0; n < sheets.size(); ++n) {
        // Ids count down while sheets count up. Of three sheets, the first has n = 0 and gets
        // rId3, yet its name, sheetId and file number are all 1; a reader that took rId1 for the
        // first sheet would open sheet3.xml.
        const qsizetype id = sheets.size() - n;
        sheetList += QStringLiteral("<sheet name=\"Лист%1\" sheetId=\"%1\" r:id=\"rId%2\"/>")
                         .arg(n + 1)
                         .arg(id);
        workbookRels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" "
                                       "Target=\"worksheets/sheet%3.xml\"/>")
                            .arg(id)
                            .arg(relationships)
                            .arg(n + 1);
        // The sheet's XML is put in by the same arg() call as the namespaces, so a "%1" in it is
        // not taken for a placeholder.
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n + 1),
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                       "<worksheet xmlns=\"%1\" xmlns:r=\"%2\">%3</worksheet>")
                            .arg(main, relationships, sheets[n])
                            .toUtf8()});
    }
    // Without shared strings the workbook has neither the part nor a relationship to it. The id
    // "rIdS" cannot meet a sheet's numbered id, and the target starts at the archive's root, while
    // the sheets' targets are relative to xl/, so a reader meets both forms.
    if (!sharedStrings.isEmpty()) {
        workbookRels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"%1/sharedStrings\" "
                                       "Target=\"/xl/sharedStrings.xml\"/>")
                            .arg(relationships);
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                       "<sst xmlns=\"%1\">%2</sst>")
                            .arg(main, sharedStrings)
                            .toUtf8()});
    }
    // The workbook and its relationships come after the sheets because the loop above collects
    // their contents.
    entries.append({QStringLiteral("xl/workbook.xml"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>%3</sheets>"
                                   "</workbook>")
                        .arg(main, relationships, sheetList)
                        .toUtf8()});
    entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                   "relationships\">%1</Relationships>")
                        .arg(workbookRels)
                        .toUtf8()});
    return zipArchive(entries);
}

QByteArray odsSpreadsheet(const QString& tables) {
    const QByteArray content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
            "office:version=\"1.3\"><office:body><office:spreadsheet>%1</office:spreadsheet>"
            "</office:body></office:document-content>")
            .arg(tables)
            .toUtf8();
    // zipArchive() keeps the order given, so mimetype is the first entry, where OpenDocument
    // packages have it.
    return zipArchive(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
         {QStringLiteral("content.xml"), content},
         {QStringLiteral("META-INF/manifest.xml"), "<manifest/>"}});
}

// Texts are inline strings, so the row needs no shared strings part. Row 3 with "x" and "y" gives
// cells A3 and B3; an empty text still gets its cell. The row number counts from 1, as in cell
// references.
QString xlsxTextRow(int row, const QStringList& cells) {
    QString xml = QStringLiteral("<row r=\"%1\">").arg(row);
    for (qsizetype column = 0; column < cells.size(); ++column)
        xml += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
                   .arg(cellLetters(int(column)))
                   .arg(row)
                   .arg(cells[column].toHtmlEscaped());
    return xml + QStringLiteral("</row>");
}

// OpenDocument rows carry no number: a row's place is its order among the rows, so a gap has to be
// written as empty rows. Each cell holds a single paragraph, and a line break in a text does not
// start a second one.
QString odsTextRow(const QStringList& cells) {
    QString xml = QStringLiteral("<table:table-row>");
    for (const QString& cell : cells)
        xml += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p>"
                              "</table:table-cell>")
                   .arg(cell.toHtmlEscaped());
    return xml + QStringLiteral("</table:table-row>");
}
