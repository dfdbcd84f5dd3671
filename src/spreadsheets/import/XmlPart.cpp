/*
 * Wraps a pull parser so that each token passes through next, which tracks the depth and refuses
 * what the limits forbid. The two methods that consume an element remember the depth at its start
 * and stop at the end tag of the same depth, so they must be called while the reader stands on a
 * start element.
 */
#include "spreadsheets/import/XmlPart.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/SheetLimits.h"

XmlPart::XmlPart(const QByteArray& xml, const QString& file, const QString& part)
    : reader_(xml), file_(file), part_(part) {}

void XmlPart::fail(const QString& reason) const {
    throw SpreadsheetError(file_, QStringLiteral("часть «%1»: %2").arg(part_, reason));
}

bool XmlPart::next() {
    // The depth counts the element being read: an end element still stands at its own depth.
    if (closing_) {
        // Leaving an element is put off until the following call: after a child at depth 2 ends,
        // depth still gives 2, and only the next token is counted from 1.
        --depth_;
        closing_ = false;
    }
    while (!reader_.atEnd()) {
        switch (reader_.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth_ > MaxXmlDepth)
                fail(QStringLiteral("элементы XML вложены глубже %1 уровней").arg(MaxXmlDepth));
            return true;
        case QXmlStreamReader::EndElement:
            closing_ = true;
            return true;
        case QXmlStreamReader::Characters:
            return true;
        // No break is needed, as fail does not return.
        case QXmlStreamReader::DTD:
            // Neither Excel nor LibreOffice writes a document type. Refused before any entity
            // of it is used, it can neither expand entities into gigabytes nor name outside
            // files.
            fail(QStringLiteral("в XML есть объявление типа документа (DTD), какого не пишут ни "
                                "Excel, ни LibreOffice"));
        case QXmlStreamReader::Invalid:
            fail(QStringLiteral("XML повреждён в строке %1: %2")
                     .arg(reader_.lineNumber())
                     .arg(reader_.errorString()));
        // Comments, processing instructions and the document's start and end are passed over.
        default:
            break;
        }
    }
    return false;
}

QString XmlPart::attribute(QStringView namespaceUri, QStringView name) const {
    for (const QXmlStreamAttribute& attribute : reader_.attributes())
        if (attribute.name() == name && attribute.namespaceUri() == namespaceUri)
            return attribute.value().toString();
    // An absent attribute and an empty one look the same to the caller.
    return QString();
}

void XmlPart::skipElement() {
    const int depth = depth_;
    while (next())
        if (isEnd() && depth_ == depth)
            return;
}

QString XmlPart::elementText() {
    const int depth = depth_;
    QString text;
    while (next()) {
        if (isEnd() && depth_ == depth)
            break;
        if (isText()) {
            // Tested before the text is appended, so the result never grows past the limit.
            if (text.size() + reader_.text().size() > MaxCellText)
                fail(QStringLiteral("в ячейке больше %1 знаков").arg(MaxCellText));
            text += reader_.text();
        }
    }
    return text;
}
