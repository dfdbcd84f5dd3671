#include "editor/window/EditorWindow.h"

#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/widgets/CheckReport.h"
#include "editor/widgets/GridModel.h"
#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/StartGuide.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The first window's size where the screen has room for it.
constexpr QSize DesignSize(1200, 800);
// What a window manager's frame and title bar are likely to add to it, where the frame is not
// known before the window is shown.
constexpr QMargins FrameAllowance(8, 40, 8, 8);
// The widest a topic's header grows, in characters of the grid's font.
constexpr int TopicHeaderCharacters = 36;

} // namespace

EditorWindow::EditorWindow(const EditorOptions& options, QWidget* parent)
    : QMainWindow(parent), files_(base_, options.recoveryInterval, this) {
    undo_ = base_.history().createUndoAction(this, QStringLiteral("Отменить"));
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = base_.history().createRedoAction(this, QStringLiteral("Повторить"));
    redo_->setShortcut(QKeySequence::Redo);

    buildWidgets();
    buildMenus();
    buildStartGuide();
    connectBase();

    connect(&files_, &BaseFiles::savePathChanged, this, &EditorWindow::updateTitle);
    connect(&files_, &BaseFiles::recoveryCopyFailed, statusBar(),
            [this](const QString& message) { statusBar()->showMessage(message); });
    connect(&files_, &BaseFiles::recoveryCopyWritten, statusBar(), &QStatusBar::clearMessage);
    // Edits come in bursts: the problems are counted once the burst has been handled.
    problemsTimer_.setSingleShot(true);
    problemsTimer_.setInterval(0);
    connect(&problemsTimer_, &QTimer::timeout, this, &EditorWindow::refreshProblems);

    restoreSettings();
    files_.startNewBase();
}

EditorWindow::~EditorWindow() {
    // The widgets and the grid show the edited base, a member that goes before the window's
    // children would.
    delete takeCentralWidget();
    delete gridModel_;
}

void EditorWindow::start(const QString& baseFile) {
    files_.start(baseFile);
}

bool EditorWindow::openBase(const QString& path) {
    return files_.openBase(path);
}

void EditorWindow::buildWidgets() {
    gridModel_ = new GridModel(base_, this);
    grid_ = new QTableView(this);
    grid_->setModel(gridModel_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionsClickable(true);
    // A topic's header is as wide as its name up to here, so that the costs keep their room; a
    // longer name is cut short with an ellipsis, and given whole in the header's tooltip.
    grid_->verticalHeader()->setMaximumWidth(grid_->fontMetrics().averageCharWidth() *
                                             TopicHeaderCharacters);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    const Slot slot = GridModel::slotAt(current);
                    focusRow_ = slot.row;
                    focusColumn_ = slot.column;
                }
                pane_->showQuestion(currentSlot());
                updateActions();
            });
    connect(grid_->verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        focusRow_ = GridModel::slotAt(Qt::Vertical, section).row;
        updateActions();
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        focusColumn_ = GridModel::slotAt(Qt::Horizontal, section).column;
        updateActions();
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        runHandler(editorTitle(), [this, section] {
            renameTopicAt(GridModel::slotAt(Qt::Vertical, section).row);
        });
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) {
                runHandler(editorTitle(), [this, section] {
                    changeCostAt(GridModel::slotAt(Qt::Horizontal, section).column);
                });
            });

    problemList_ = new QListWidget(this);
    problemList_->setWordWrap(true);
    connect(problemList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { selectProblem(problemList_->row(item)); });
    connect(problemList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectProblem(problemList_->row(item)); });

    pane_ = new QuestionPane(base_, undo_, redo_, this);

    auto* problems = new QWidget(this);
    auto* problemsLayout = new QVBoxLayout(problems);
    problemsLayout->setContentsMargins(0, 0, 0, 0);
    problemsLayout->addWidget(new QLabel(QStringLiteral("Замечания"), problems));
    problemsLayout->addWidget(problemList_);

    gridPages_ = new QStackedWidget(this);
    gridPages_->addWidget(grid_);

    auto* left = new QSplitter(Qt::Vertical, this);
    left->setObjectName(QStringLiteral("gridSplitter"));
    left->addWidget(gridPages_);
    left->addWidget(problems);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);

    auto* main = new QSplitter(Qt::Horizontal, this);
    main->setObjectName(QStringLiteral("mainSplitter"));
    main->addWidget(left);
    main->addWidget(pane_);
    main->setStretchFactor(0, 1);
    main->setStretchFactor(1, 1);
    // The grid and the question share the window until the user moves the divider.
    main->setSizes({600, 600});
    left->setSizes({450, 150});
    setCentralWidget(main);
}

void EditorWindow::connectBase() {
    connect(&base_, &EditedBase::aboutToReplace, this, [this] {
        pane_->showQuestion(std::nullopt);
        gridModel_->beginReshape();
    });
    connect(&base_, &EditedBase::replaced, this, [this] {
        gridModel_->endReshape();
        focusRow_ = base_.model().topicCount() > 0 ? 1 : 0;
        focusColumn_ = base_.model().costCount() > 0 ? 1 : 0;
        followReshape({focusRow_, focusColumn_});
    });
    connect(&base_, &EditedBase::aboutToReshape, gridModel_, &GridModel::beginReshape);
    connect(&base_, &EditedBase::reshaped, this, [this](Slot focus) {
        gridModel_->endReshape();
        followReshape(focus);
    });
    connect(&base_, &EditedBase::questionChanged, this, [this](Slot slot) {
        gridModel_->questionChanged(slot);
        if (pane_->shownSlot() == slot)
            pane_->refresh();
    });
    connect(&base_, &EditedBase::revealRequested, this, [this](Slot slot) {
        if (currentSlot() != slot)
            select(slot);
        else
            // The question's text may be another one than the pane shows: an undo step has put
            // its own text back.
            pane_->showQuestion(slot);
    });
    connect(&base_, &EditedBase::changed, this, [this] { problemsTimer_.start(); });
    connect(&base_, &EditedBase::modifiedChanged, this, &QWidget::setWindowModified);
}

void EditorWindow::restoreSettings() {
    QSettings settings;
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray()))
        fitFirstWindow();
    for (auto* splitter : findChildren<QSplitter*>())
        splitter->restoreState(settings.value(splitter->objectName()).toByteArray());
}

void EditorWindow::fitFirstWindow() {
    const QRect area = desktop().workArea();
    const QMargins frame = likelyFrame();
    const QSize room = area.size().shrunkBy(frame);
    // A screen too small for the design size gets a window that takes all of its room. The
    // window sizes itself rather than asking to be maximized: where no window manager carries a
    // maximize out (Wine without one, say), the program lays its widgets out for the maximized
    // size while the window on the screen keeps the old one, and cuts them off.
    const bool small = room.width() < DesignSize.width() || room.height() < DesignSize.height();
    const QSize size = small ? room : DesignSize;
    const QPoint corner(frame.left() + (room.width() - size.width()) / 2,
                        frame.top() + (room.height() - size.height()) / 2);
    setGeometry(QRect(area.topLeft() + corner, size));
}

QMargins EditorWindow::likelyFrame() {
    // Windows knows a window's frame as soon as the window exists; a window manager on X adds
    // its frame only once the window is shown.
    create();
    const QMargins known = windowHandle()->frameMargins();
    return known.isNull() ? FrameAllowance : known;
}

void EditorWindow::keepSettings() const {
    QSettings settings;
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    for (const auto* splitter : findChildren<QSplitter*>())
        settings.setValue(splitter->objectName(), splitter->saveState());
}

void EditorWindow::updateTitle() {
    const QString savePath = files_.savePath();
    const QString name =
        savePath.isEmpty() ? QStringLiteral("Новая база") : QFileInfo(savePath).fileName();
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, editorTitle()));
    setWindowModified(base_.isModified());
}

std::optional<Slot> EditorWindow::currentSlot() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return GridModel::slotAt(current);
}

void EditorWindow::select(Slot slot) {
    if (!base_.contains(slot))
        return;
    grid_->setCurrentIndex(gridModel_->indexOf(slot));
    grid_->scrollTo(grid_->currentIndex());
}

void EditorWindow::followReshape(Slot focus) {
    const BaseModel& model = base_.model();
    if (focus.row > 0)
        focusRow_ = focus.row;
    if (focus.column > 0)
        focusColumn_ = focus.column;
    focusRow_ = std::clamp(focusRow_, std::min(1, model.topicCount()), model.topicCount());
    focusColumn_ = std::clamp(focusColumn_, std::min(1, model.costCount()), model.costCount());
    fitTopicHeader();
    startGuide_->follow(model.topicCount(), model.costCount());
    gridPages_->setCurrentWidget(model.topicCount() > 0 && model.costCount() > 0
                                     ? static_cast<QWidget*>(grid_)
                                     : startGuide_);
    if (base_.contains({focusRow_, focusColumn_}))
        select({focusRow_, focusColumn_});
    else
        pane_->showQuestion(std::nullopt);
    if (const std::optional<Slot> shown = currentSlot())
        pane_->showQuestion(shown);
    problemsTimer_.start();
    updateActions();
}

void EditorWindow::fitTopicHeader() {
    // The current topic's name is drawn in bold, which not every style measures it in.
    QHeaderView& header = *grid_->verticalHeader();
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (int row = 1; row <= base_.model().topicCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(base_.model().topic(row)));
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    header.setMinimumWidth(std::min(widest + margins, header.maximumWidth()));
}

void EditorWindow::refreshProblems() {
    const QList<BaseProblem> problems = base_.model().problems();
    gridModel_->setProblems(problems);
    const BaseCheck check = checkOfModel(base_.model(), problems);
    QStringList lines;
    QList<Slot> places;
    for (const Problem& problem : check.problems) {
        lines.append(describeProblem(problem, check));
        places.append({problem.row, problem.column});
    }
    problemSlots_ = places;
    if (lines == shownProblems_)
        return;
    shownProblems_ = lines;
    problemList_->clear();
    problemList_->addItems(lines);
    if (lines.isEmpty())
        problemList_->addItem(QStringLiteral("Замечаний нет: база готова к игре."));
}

void EditorWindow::selectProblem(int index) {
    if (index < 0 || index >= problemSlots_.size())
        return;
    const Slot place = problemSlots_[index];
    const Slot target{place.row > 0 ? place.row : std::max(focusRow_, 1),
                      place.column > 0 ? place.column : std::max(focusColumn_, 1)};
    select(target);
    grid_->setFocus();
}

void EditorWindow::showCheckReport() {
    desktop().showReport(QStringLiteral("Проверка базы"),
                         formatReport(checkOfModel(base_.model(), base_.model().problems())));
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    bool settled = false;
    runHandler(editorTitle(), [this, &settled] { settled = files_.settleUnsavedChanges(); });
    if (!settled) {
        event->ignore();
        return;
    }
    keepSettings();
    // A clean end: the recovery copy and the session's folder go.
    files_.end();
    event->accept();
}
