#include "rtf/document/RtfReader.h"

#include "rtf/document/DocumentBuilder.h"
#include "rtf_core/Reader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

void read(QByteArrayView bytes, QTextDocument& document) {
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor editBlock(&document);
    // One edit block, so a document already on screen is laid out once, not per paragraph.
    editBlock.beginEditBlock();
    try {
        Reader reader(bytes);
        DocumentBuilder builder(document, reader.fonts(), reader.colours());
        reader.read(builder);
    } catch (...) {
        // Out of memory halfway through: what was read stays in the document.
    }
    editBlock.endEditBlock();
    document.setUndoRedoEnabled(undoRedo);
}

} // namespace rtf
