/*
 * Keeps the text's own undo and redo out of the user's reach and lets pictures into the text. The
 * history keys are ignored both as a shortcut override and as a key press, and the context menu
 * swaps its two entries for the actions set by setHistoryActions. Pasted images end in
 * insertPicture, which other code can call directly.
 */
#include "editor/widgets/QuestionTextEdit.h"

#include "editor/widgets/EditorPictures.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

bool isHistoryKey(QKeyEvent* event) {
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
}

} // namespace

QuestionTextEdit::QuestionTextEdit(QWidget* parent) : QTextEdit(parent) {}

void QuestionTextEdit::setHistoryActions(QAction* undo, QAction* redo) {
    undo_ = undo;
    redo_ = redo;
}

void QuestionTextEdit::insertPicture(const QImage& picture) {
    // textCursor gives a copy, so the caret moves only when that copy is set back.
    QTextCursor cursor = textCursor();
    insertTextPicture(cursor, picture);
    setTextCursor(cursor);
}

bool QuestionTextEdit::event(QEvent* event) {
    // Left to the window, whose undo and redo shortcuts then fire.
    if (event->type() == QEvent::ShortcutOverride && isHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

void QuestionTextEdit::keyPressEvent(QKeyEvent* event) {
    // With nothing to undo the window's action is off and the key arrives here: it must not reach
    // the text's own history either.
    if (isHistoryKey(event)) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void QuestionTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns the standard menu, and exec blocks until it closes.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    const std::pair<const char*, QAction*> replacements[] = {{"edit-undo", undo_},
                                                             {"edit-redo", redo_}};
    for (const auto& [name, replacement] : replacements) {
        // actions() returns a copy of the list, so the menu can change during the loop. Inserting
        // before removing keeps the entry's place; without a replacement the entry just goes.
        for (QAction* own : menu->actions()) {
            if (own->objectName() != QLatin1String(name))
                continue;
            if (replacement)
                menu->insertAction(own, replacement);
            menu->removeAction(own);
        }
    }
    menu->exec(event->globalPos());
}

bool QuestionTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void QuestionTextEdit::insertFromMimeData(const QMimeData* source) {
    // An image that comes with HTML is left to the base class, which inserts the HTML.
    if (source->hasImage() && !source->hasHtml()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
