#pragma once

class BaseFiles;
class EditedBase;
class QAction;
class QMenu;

struct ExportActions {
    QAction* sheetTemplate = nullptr;
    QAction* sheet = nullptr;
    QAction* hostSheet = nullptr;
};

// Файл → Экспорт: an empty template to fill in, the base as a table for the import, and the
// host's sheet as a PDF, each written where the desktop's save dialog says, beside the base's
// file. The base is exported as it stands in the editor, saved or not.
ExportActions addExportMenu(QMenu& fileMenu, EditedBase& base, const BaseFiles& files);
