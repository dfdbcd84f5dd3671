#pragma once

class EditorWindow;
class QMenu;

// Файл → Экспорт: an empty template to fill in, the base as a table for the import, and the
// host's sheet as a PDF, each written where the desktop's save dialog says. The base is exported
// as it stands in the window, saved or not. The actions are named (exportTemplate, exportSheet,
// exportHostSheet) so that they can be found in the window.
void addExportMenu(QMenu& fileMenu, EditorWindow& window);
