/*
 * Builds the export submenu and ties each item to the same sequence: suggest a path beside the
 * base's file, ask where to write, and export only if a path came back. The handlers read the base
 * and its path when triggered, so they follow edits and a change of file made after the menu was
 * built.
 */
#include "editor/files/ExportCommands.h"

#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "editor/commands/EditedBase.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/files/BaseFiles.h"
#include "spreadsheets/export/BaseExport.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <functional>
#include <optional>

namespace {

// Double semicolons separate the choices in a Qt file filter.
const QString SheetFilter = QStringLiteral("Таблица Excel (*.xlsx);;Таблица OpenDocument "
                                           "(*.ods);;Таблица CSV (*.csv)");

// The base's name as its file gives it; a base never saved has none yet.
QString baseTitle(const BaseFiles& files) {
    // completeBaseName cuts only the last suffix: "игра.v2.txt" gives "игра.v2".
    return files.savePath().isEmpty() ? QStringLiteral("Новая база")
                                      : QFileInfo(files.savePath()).completeBaseName();
}

// Falls back to the home folder while the base has no file of its own.
QString suggestedPath(const BaseFiles& files, const QString& name) {
    const QString folder =
        files.savePath().isEmpty() ? QDir::homePath() : QFileInfo(files.savePath()).absolutePath();
    return QDir(folder).filePath(name);
}

QAction* exportAction(QMenu& menu, const QString& text, const std::function<void()>& handler) {
    // The menu owns the action; the pointers handed back in ExportActions are for use, not for
    // deletion.
    QAction* action = menu.addAction(text);
    onTriggered(action, editorTitle(), handler);
    return action;
}

} // namespace

// base and files are captured by reference, so both must outlive the menu's actions.
ExportActions addExportMenu(QMenu& fileMenu, EditedBase& base, const BaseFiles& files) {
    QMenu* menu = fileMenu.addMenu(QStringLiteral("Экспорт"));
    ExportActions actions;
    actions.sheetTemplate = exportAction(*menu, QStringLiteral("Шаблон таблицы…"), [&files] {
        if (const std::optional<QString> path = desktop().chooseExportFile(
                QStringLiteral("Шаблон таблицы"),
                suggestedPath(files, QStringLiteral("Шаблон вопросов.xlsx")), SheetFilter))
            exportTemplate(*path);
    });
    actions.sheet = exportAction(*menu, QStringLiteral("База в таблицу…"), [&base, &files] {
        if (const std::optional<QString> path = desktop().chooseExportFile(
                QStringLiteral("База в таблицу"),
                suggestedPath(files, baseTitle(files) + QStringLiteral(".xlsx")), SheetFilter))
            exportSheet(base.model(), *path);
    });
    actions.hostSheet =
        exportAction(*menu, QStringLiteral("Лист ведущего (PDF)…"), [&base, &files] {
            if (const std::optional<QString> path = desktop().chooseExportFile(
                    QStringLiteral("Лист ведущего"),
                    suggestedPath(files, baseTitle(files) + QStringLiteral(" — лист ведущего.pdf")),
                    QStringLiteral("Документ PDF (*.pdf)")))
                exportHostSheet(base.model(), baseTitle(files), *path);
        });
    return actions;
}
