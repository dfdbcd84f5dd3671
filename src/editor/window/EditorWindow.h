#pragma once

#include "editor/commands/EditedBase.h"
#include "editor/commands/Slot.h"
#include "editor/files/BaseFiles.h"
#include "editor/files/ExportCommands.h"

#include <QMainWindow>
#include <QMargins>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class GridModel;
class QListWidget;
class QMenu;
class QTableView;
class QuestionPane;
class QStackedWidget;
class StartGuide;

struct EditorOptions {
    // How long unsaved work may wait before a recovery copy of it is written.
    std::chrono::milliseconds recoveryInterval{30000};
};

// The editor's window: the question grid as the game lays it out with the base's problems
// below it, the selected question beside them, and the menus. Every change goes through the
// edited base's one history; unsaved work is kept in a recovery copy until it is saved.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(const EditorOptions& options = {}, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The first thing after the window is shown: offers back the work of an editor that ended
    // without closing, and otherwise opens baseFile when one is given.
    void start(const QString& baseFile);

    // Opens a base after asking what to do with unsaved changes; false when the user cancelled
    // or the base could not be opened (which the user is told).
    bool openBase(const QString& path);

    EditedBase& base() { return base_; }
    // Where "Сохранить" writes; empty for a base never saved.
    QString savePath() const { return files_.savePath(); }
    std::optional<Slot> currentSlot() const;
    void select(Slot slot);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Reaches the commands and parts below by their role.
    friend class EditorDriver;

    // EditorWindow.cpp: building, title, selection, the live problems.
    void buildWidgets();
    void connectBase();
    void restoreSettings();
    void fitFirstWindow();
    QMargins likelyFrame();
    void keepSettings() const;
    void updateTitle();
    void refreshProblems();
    void followReshape(Slot focus);
    void fitTopicHeader();
    void selectProblem(int index);
    void showCheckReport();

    // EditorMenus.cpp: the menus, the start guide's commands, which commands apply.
    void buildMenus();
    void buildStartGuide();
    void fillRecentMenu();
    void updateActions();

    // EditorStructure.cpp: topics and costs.
    void addTopicHere();
    void removeTopicHere();
    void renameTopicAt(int row);
    void moveTopicBy(int offset);
    void addCostHere();
    void removeCostHere();
    void changeCostAt(int column);
    void moveCostBy(int offset);
    void push(std::unique_ptr<QUndoCommand> step);

    EditedBase base_;
    BaseFiles files_;

    QTableView* grid_ = nullptr;
    GridModel* gridModel_ = nullptr;
    QListWidget* problemList_ = nullptr;
    QuestionPane* pane_ = nullptr;
    QStackedWidget* gridPages_ = nullptr;
    // In the grid's place while the base has no topics or no costs.
    StartGuide* startGuide_ = nullptr;

    QAction* newBase_ = nullptr;
    QAction* open_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* save_ = nullptr;
    QAction* saveAs_ = nullptr;
    QAction* importTable_ = nullptr;
    ExportActions exports_;
    QAction* quit_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* addTopic_ = nullptr;
    QAction* removeTopic_ = nullptr;
    QAction* renameTopic_ = nullptr;
    QAction* topicUp_ = nullptr;
    QAction* topicDown_ = nullptr;
    QAction* addCost_ = nullptr;
    QAction* removeCost_ = nullptr;
    QAction* changeCost_ = nullptr;
    QAction* costLeft_ = nullptr;
    QAction* costRight_ = nullptr;
    QAction* check_ = nullptr;

    QTimer problemsTimer_;
    QStringList shownProblems_;
    QList<Slot> problemSlots_;
    // The row and column the structural commands work on: the current cell's, or a header's.
    int focusRow_ = 0;
    int focusColumn_ = 0;
};
