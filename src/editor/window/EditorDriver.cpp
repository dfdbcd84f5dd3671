/*
 * Gives outside code a handle on the window's actions and parts. action translates a command into
 * the window's own QAction, and trigger fires it, so a command takes the same path as a menu
 * click. The driver owns nothing and hands out references into the window: the window must outlive
 * them, and its menus and widgets must be built before they are asked for.
 */
#include "editor/window/EditorDriver.h"

#include "editor/window/EditorWindow.h"

#include <QAction>

QAction& EditorDriver::action(EditorCommand command) const {
    const EditorWindow& w = window_;
    // There is no default case, so compilers can warn when a new command is not handled here.
    switch (command) {
    case EditorCommand::NewBase:
        return *w.newBase_;
    case EditorCommand::Open:
        return *w.open_;
    case EditorCommand::Save:
        return *w.save_;
    case EditorCommand::SaveAs:
        return *w.saveAs_;
    case EditorCommand::ImportTable:
        return *w.importTable_;
    case EditorCommand::ExportTemplate:
        return *w.exports_.sheetTemplate;
    case EditorCommand::ExportSheet:
        return *w.exports_.sheet;
    case EditorCommand::ExportHostSheet:
        return *w.exports_.hostSheet;
    case EditorCommand::Quit:
        return *w.quit_;
    case EditorCommand::Undo:
        return *w.undo_;
    case EditorCommand::Redo:
        return *w.redo_;
    case EditorCommand::AddTopic:
        return *w.addTopic_;
    case EditorCommand::RenameTopic:
        return *w.renameTopic_;
    case EditorCommand::RemoveTopic:
        return *w.removeTopic_;
    case EditorCommand::TopicUp:
        return *w.topicUp_;
    case EditorCommand::TopicDown:
        return *w.topicDown_;
    case EditorCommand::AddCost:
        return *w.addCost_;
    case EditorCommand::ChangeCost:
        return *w.changeCost_;
    case EditorCommand::RemoveCost:
        return *w.removeCost_;
    case EditorCommand::CostLeft:
        return *w.costLeft_;
    case EditorCommand::CostRight:
        return *w.costRight_;
    case EditorCommand::Check:
        return *w.check_;
    }
    // Reached only by a value outside the enumeration, for which the behaviour is undefined.
    Q_UNREACHABLE();
}

void EditorDriver::trigger(EditorCommand command) const {
    // A disabled action ignores the trigger, so the call then does nothing and reports nothing.
    action(command).trigger();
}

QTableView& EditorDriver::grid() const {
    return *window_.grid_;
}

GridModel& EditorDriver::gridModel() const {
    return *window_.gridModel_;
}

QListWidget& EditorDriver::problemList() const {
    return *window_.problemList_;
}

QuestionPane& EditorDriver::pane() const {
    return *window_.pane_;
}

StartGuide& EditorDriver::startGuide() const {
    return *window_.startGuide_;
}

QMenu& EditorDriver::recentMenu() const {
    // The window fills this menu when it is about to show; until then it holds the entries of its
    // last opening, or none.
    return *window_.recentMenu_;
}

BaseFiles& EditorDriver::files() const {
    return window_.files_;
}
