/*
 * Builds the export submenu, whose actions share one path: ask the desktop for a file, starting
 * from a suggestion made from the window's save path, then pass the chosen path to the exporter.
 * Save path, title and model are read when an action is triggered, so a later save or edit is
 * taken into account. When no path comes back, nothing is written.
 */
#include "editor/ExportCommands.h"

#include "editor/EditorDesktop.h"
#include "editor/EditorHandler.h"
#include "editor/EditorWindow.h"
#include "rules/export/BaseExport.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <functional>
#include <optional>

namespace {

const QString SheetFilter =
    QStringLiteral("Таблица Excel (*.xlsx);;Таблица OpenDocument (*.ods);;Таблица CSV (*.csv)");

// The base's name as its file gives it; a base never saved has none yet.
QString baseTitle(const EditorWindow& window) {
    return window.savePath().isEmpty() ? QStringLiteral("Новая база")
                                       : QFileInfo(window.savePath()).completeBaseName();
}

QString suggestedPath(const EditorWindow& window, const QString& name) {
    const QString folder = window.savePath().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(window.savePath()).absolutePath();
    return QDir(folder).filePath(name);
}

// The menu owns the action it returns; the object name is what lets the action be found from
// outside.
QAction* exportAction(QMenu& menu, const QString& text, const QString& name,
                      const std::function<void()>& handler) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    onTriggered(action, handler);
    return action;
}

} // namespace

// The handlers hold the window by reference, so it must outlive the menu's actions.
void addExportMenu(QMenu& fileMenu, EditorWindow& window) {
    QMenu* menu = fileMenu.addMenu(QStringLiteral("Экспорт"));
    exportAction(
        *menu, QStringLiteral("Шаблон таблицы…"), QStringLiteral("exportTemplate"), [&window] {
            if (const std::optional<QString> path = editorDesktop().chooseExportFile(
                    QStringLiteral("Шаблон таблицы"),
                    suggestedPath(window, QStringLiteral("Шаблон вопросов.xlsx")), SheetFilter))
                exportTemplate(*path);
        });
    exportAction(*menu, QStringLiteral("База в таблицу…"), QStringLiteral("exportSheet"),
                 [&window] {
                     // The title keeps all but the last suffix: a base saved as quiz.v2.dat is
                     // suggested as quiz.v2.xlsx.
                     if (const std::optional<QString> path = editorDesktop().chooseExportFile(
                             QStringLiteral("База в таблицу"),
                             suggestedPath(window, baseTitle(window) + QStringLiteral(".xlsx")),
                             SheetFilter))
                         exportSheet(window.base().model(), *path);
                 });
    exportAction(*menu, QStringLiteral("Лист ведущего (PDF)…"), QStringLiteral("exportHostSheet"),
                 [&window] {
                     if (const std::optional<QString> path = editorDesktop().chooseExportFile(
                             QStringLiteral("Лист ведущего"),
                             suggestedPath(window, baseTitle(window) +
                                                       QStringLiteral(" — лист ведущего.pdf")),
                             QStringLiteral("Документ PDF (*.pdf)")))
                         exportHostSheet(window.base().model(), baseTitle(window), *path);
                 });
}
