#include "rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace rtf {

namespace {

// Plain paragraphs only, every character outside ASCII as \uN? and list items with their
// numbers, so that the text reads back as it was.
void appendText(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit == QChar::LineSeparator) {
            out += "\\line ";
        } else if (unit >= 0x20 && unit < 0x80) {
            out += char(unit);
        } else {
            out += "\\u" + QByteArray::number(qint16(unit)) + '?';
        }
    }
}

} // namespace

QByteArray write(const QTextDocument& document) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 "
                     "Arial;}}\\uc1\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out += "\\pard ";
        if (const QTextList* list = block.textList())
            appendText(out, list->itemText(block) + u' ');
        appendText(out, block.text());
        out += "\\par\n";
    }
    out += '}';
    return out;
}

} // namespace rtf
