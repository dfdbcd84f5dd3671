#pragma once

class BaseFiles;
class EditorWindow;
class GridModel;
class QAction;
class QListWidget;
class QMenu;
class QTableView;
class QuestionPane;
class StartGuide;

// The window's commands, one per action in its menus.
enum class EditorCommand {
    NewBase,
    Open,
    Save,
    SaveAs,
    ImportTable,
    ExportTemplate,
    ExportSheet,
    ExportHostSheet,
    Quit,
    Undo,
    Redo,
    AddTopic,
    RenameTopic,
    RemoveTopic,
    TopicUp,
    TopicDown,
    AddCost,
    ChangeCost,
    RemoveCost,
    CostLeft,
    CostRight,
    Check,
};

// Drives the window as its user does, for tests and for laying out its twin: a command runs
// through the same action the menu triggers, and the window's parts are reached by their role.
class EditorDriver {
public:
    explicit EditorDriver(EditorWindow& window) : window_(window) {}

    QAction& action(EditorCommand command) const;
    void trigger(EditorCommand command) const;

    QTableView& grid() const;
    GridModel& gridModel() const;
    QListWidget& problemList() const;
    QuestionPane& pane() const;
    // In the grid's place while the base has no topics or no costs.
    StartGuide& startGuide() const;
    QMenu& recentMenu() const;
    BaseFiles& files() const;

private:
    EditorWindow& window_;
};
