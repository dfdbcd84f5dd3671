#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// One XML part of a zipped spreadsheet, read token by token with QXmlStreamReader under the
// limits a hostile file needs. Every failure names the file and the part.
class XmlPart {
public:
    XmlPart(const QByteArray& xml, const QString& file, const QString& part);

    // Moves to the next start element, end element or text. False at the end of the document.
    // Fails with a SpreadsheetError on XML that is not well formed, on a document type
    // declaration, or on elements nested deeper than MaxXmlDepth.
    bool next();

    bool isStart() const { return reader_.isStartElement(); }
    bool isEnd() const { return reader_.isEndElement(); }
    bool isText() const { return reader_.isCharacters(); }
    // The element's local name, whatever its prefix.
    QStringView name() const { return reader_.name(); }
    QStringView namespaceUri() const { return reader_.namespaceUri(); }
    QStringView text() const { return reader_.text(); }
    // An attribute by its local name in the namespace; an empty namespace for an unprefixed one.
    QString attribute(QStringView namespaceUri, QStringView name) const;
    // The depth of the current element, 1 for the root.
    int depth() const { return depth_; }

    // Skips the rest of the current start element, down to its end.
    void skipElement();

    // The text inside the current start element, its children's included, read down to its end.
    // Fails past MaxCellText characters.
    QString elementText();

    [[noreturn]] void fail(const QString& reason) const;

private:
    QXmlStreamReader reader_;
    QString file_;
    QString part_;
    int depth_ = 0;
    bool closing_ = false;
};
