/*
 * Returns a fixed caption built at compile time, so a call allocates no text.
 */
#include "editor/desktop/EditorTitle.h"

QString editorTitle() {
    return QStringLiteral("Редактор базы Зорвандел");
}
