#include "rtf/RtfReader.h"

#include "rtf/Reader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

namespace {

QByteArrayView withoutLeadingSpaceAndBom(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i);
}

} // namespace

bool isRtf(QByteArrayView bytes) {
    return withoutLeadingSpaceAndBom(bytes).startsWith("{\\rtf");
}

void read(QByteArrayView bytes, QTextDocument& document) {
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor editBlock(&document);
    // One edit block, so a document already on screen is laid out once, not per paragraph.
    editBlock.beginEditBlock();
    try {
        Reader reader(bytes, document);
        reader.read();
    } catch (...) {
        // Out of memory halfway through: what was read stays in the document.
    }
    editBlock.endEditBlock();
    document.setUndoRedoEnabled(undoRedo);
}

} // namespace rtf
