/*
 * Creates the window's menu commands, ties them to their handlers and switches them on and off by
 * the focused cell. buildMenus comes first: buildStartGuide hands three of its actions to the
 * guide, and updateActions dereferences eight of them. The undo and redo actions and the grid must
 * exist before buildMenus, and the stack of grid pages before buildStartGuide. The handlers read
 * the focused row and column when they run, not when they are connected.
 */
#include "editor/window/EditorWindow.h"

#include "base_reading/io/ShownPath.h"
#include "desktop/HandlerBoundary.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/widgets/StartGuide.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTableView>

namespace {

// The menu owns the action. The default shortcut is an empty sequence, which leaves the command
// without a key.
QAction* menuAction(QMenu* menu, const QString& text, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

void EditorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    newBase_ = menuAction(file, QStringLiteral("Новая база"), QKeySequence::New);
    open_ = menuAction(file, QStringLiteral("Открыть…"), QKeySequence::Open);
    recentMenu_ = file->addMenu(QStringLiteral("Открыть недавние"));
    // Filled at each opening, so the list is current without anyone having to update the menu when
    // a base is opened or saved.
    connect(recentMenu_, &QMenu::aboutToShow, this, &EditorWindow::fillRecentMenu);
    file->addSeparator();
    save_ = menuAction(file, QStringLiteral("Сохранить"), QKeySequence::Save);
    saveAs_ = menuAction(file, QStringLiteral("Сохранить как…"), QKeySequence::SaveAs);
    file->addSeparator();
    importTable_ = menuAction(file, QStringLiteral("Импорт из таблицы…"));
    // Called at this point because the file menu is built from top to bottom: the export entries
    // belong between the import and the separator before the exit.
    exports_ = addExportMenu(*file, base_, files_);
    file->addSeparator();
    quit_ = menuAction(file, QStringLiteral("Выход"), QKeySequence::Quit);
    onTriggered(newBase_, editorTitle(), [this] { files_.startNewBase(); });
    onTriggered(open_, editorTitle(), [this] { files_.chooseAndOpen(); });
    onTriggered(save_, editorTitle(), [this] { files_.save(); });
    onTriggered(saveAs_, editorTitle(), [this] { files_.saveAs(); });
    onTriggered(importTable_, editorTitle(), [this] { files_.chooseAndImport(); });
    // Closing goes through the window's close event, just as its title bar button does.
    connect(quit_, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    edit->addAction(undo_);
    edit->addAction(redo_);
    edit->addSeparator();
    addTopic_ = menuAction(edit, QStringLiteral("Добавить тему…"), Qt::CTRL | Qt::Key_T);
    renameTopic_ = menuAction(edit, QStringLiteral("Переименовать тему…"), Qt::Key_F2);
    removeTopic_ = menuAction(edit, QStringLiteral("Удалить тему"));
    topicUp_ = menuAction(edit, QStringLiteral("Тему выше"), Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
    topicDown_ = menuAction(edit, QStringLiteral("Тему ниже"), Qt::CTRL | Qt::SHIFT | Qt::Key_Down);
    edit->addSeparator();
    addCost_ = menuAction(edit, QStringLiteral("Добавить стоимость…"), Qt::CTRL | Qt::Key_K);
    changeCost_ = menuAction(edit, QStringLiteral("Изменить стоимость…"), Qt::SHIFT | Qt::Key_F2);
    removeCost_ = menuAction(edit, QStringLiteral("Удалить стоимость"));
    costLeft_ =
        menuAction(edit, QStringLiteral("Стоимость левее"), Qt::CTRL | Qt::SHIFT | Qt::Key_Left);
    costRight_ =
        menuAction(edit, QStringLiteral("Стоимость правее"), Qt::CTRL | Qt::SHIFT | Qt::Key_Right);
    onTriggered(addTopic_, editorTitle(), [this] { addTopicHere(); });
    onTriggered(renameTopic_, editorTitle(), [this] { renameTopicAt(focusRow_); });
    onTriggered(removeTopic_, editorTitle(), [this] { removeTopicHere(); });
    // Topics are numbered from the top and costs from the left, so -1 means up or left and 1 means
    // down or right.
    onTriggered(topicUp_, editorTitle(), [this] { moveTopicBy(-1); });
    onTriggered(topicDown_, editorTitle(), [this] { moveTopicBy(1); });
    onTriggered(addCost_, editorTitle(), [this] { addCostHere(); });
    onTriggered(changeCost_, editorTitle(), [this] { changeCostAt(focusColumn_); });
    onTriggered(removeCost_, editorTitle(), [this] { removeCostHere(); });
    onTriggered(costLeft_, editorTitle(), [this] { moveCostBy(-1); });
    onTriggered(costRight_, editorTitle(), [this] { moveCostBy(1); });
    // The grid gets the same action objects as the menu, so updateActions needs to switch each one
    // only once for both places.
    grid_->addActions({addTopic_, renameTopic_, removeTopic_, topicUp_, topicDown_});
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    grid_->addAction(separator);
    grid_->addActions({addCost_, changeCost_, removeCost_, costLeft_, costRight_});

    QMenu* checking = menuBar()->addMenu(QStringLiteral("Про&верка"));
    check_ = menuAction(checking, QStringLiteral("Проверить базу…"), Qt::Key_F7);
    onTriggered(check_, editorTitle(), [this] { showCheckReport(); });
}

void EditorWindow::buildStartGuide() {
    // The guide copies the shortcuts into its text as it is built, which is why buildMenus must
    // have set them before.
    startGuide_ = new StartGuide(addTopic_, addCost_, importTable_, this);
    gridPages_->addWidget(startGuide_);
}

void EditorWindow::fillRecentMenu() {
    // Removes the entries of the last opening; those that the menu owns are deleted along with
    // their connections.
    recentMenu_->clear();
    const QStringList paths = files_.recentBases();
    if (paths.isEmpty()) {
        // A disabled line tells the user that the list is empty, where a bare menu would show
        // nothing.
        recentMenu_->addAction(QStringLiteral("Нет недавних баз"))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString& path : paths) {
        // The digit after the ampersand is the entry's access key: entries 1 to 9 get their own
        // number, the tenth gets 0, and an eleventh would get 1 again. Name and folder go in by a
        // single arg call, so a file name that itself contains "%3" is not taken for the folder's
        // place.
        QAction* item = recentMenu_->addAction(
            QStringLiteral("&%1 %2 — %3")
                .arg(++number % 10)
                .arg(QFileInfo(path).fileName(), shownPath(QFileInfo(path).absolutePath())));
        // The path is captured by value, as the list it comes from is gone by the time an entry is
        // chosen.
        onTriggered(item, editorTitle(), [this, path] { files_.openRecent(path); });
    }
}

void EditorWindow::updateActions() {
    const BaseModel& model = base_.model();
    // Row and column count from 1, and 0 or a number past the last means no topic or cost is
    // focused. With three topics, row 1 can only move down, row 3 only up and row 2 both ways; row
    // 0 switches all four topic commands off. This must run again whenever the focus or the number
    // of topics or costs changes, or the commands would stay enabled for a place that is no longer
    // there.
    const bool onTopic = focusRow_ >= 1 && focusRow_ <= model.topicCount();
    const bool onCost = focusColumn_ >= 1 && focusColumn_ <= model.costCount();
    renameTopic_->setEnabled(onTopic);
    removeTopic_->setEnabled(onTopic);
    topicUp_->setEnabled(onTopic && focusRow_ > 1);
    topicDown_->setEnabled(onTopic && focusRow_ < model.topicCount());
    changeCost_->setEnabled(onCost);
    removeCost_->setEnabled(onCost);
    costLeft_->setEnabled(onCost && focusColumn_ > 1);
    costRight_->setEnabled(onCost && focusColumn_ < model.costCount());
}
