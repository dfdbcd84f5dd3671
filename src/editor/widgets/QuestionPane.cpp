/*
 * Edits one question at a time. showQuestion opens a slot in the edited base and puts that
 * question's own document in the text area; refresh then redraws the caption, answer, picture and
 * preview from the base. Answers and pictures travel the other way, as commands pushed on the
 * base's history. The pushing methods do not redraw the pane themselves, so refresh has to be
 * called once a command is done, undone or redone. The slot is remembered by the base and the
 * document by shown_, and showQuestion sets or clears the two together.
 */
#include "editor/widgets/QuestionPane.h"

#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "editor/commands/EditedBase.h"
#include "editor/commands/QuestionCommands.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/widgets/EditorPictures.h"
#include "editor/widgets/QuestionPreview.h"
#include "editor/widgets/QuestionTextEdit.h"
#include "editor/widgets/RichTextToolBar.h"
#include "question_base/model/SavedFiles.h"
#include "question_base/question/PanelLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The picture's thumbnail in the pane; the preview shows it at its own size.
constexpr QSize ThumbnailSize(240, 160);

// The preview's place in the order the constructor adds the tabs, counted from 0. A tab put before
// it would change this number.
constexpr int PreviewTab = 1;

QString titleOf(const BaseModel& model, Slot slot) {
    return QStringLiteral("Тема «%1», стоимость %2")
        .arg(model.topic(slot.row))
        .arg(model.cost(slot.column));
}

} // namespace

QuestionPane::QuestionPane(EditedBase& base, QAction* undo, QAction* redo, QWidget* parent)
    : QWidget(parent), base_(base) {
    caption_ = new QLabel(this);
    caption_->setWordWrap(true);
    QFont captionFont = caption_->font();
    captionFont.setBold(true);
    caption_->setFont(captionFont);

    text_ = new QuestionTextEdit(this);
    text_->setHistoryActions(undo, redo);
    text_->setFont(questionTextFont());
    formatBar_ = new RichTextToolBar(*text_, this);

    tabs_ = new QTabWidget(this);
    // The text area and its bar must exist by now, since buildTextPage puts both into its layout.
    tabs_->addTab(buildTextPage(), QStringLiteral("Текст"));
    preview_ = new QuestionPreview(this);
    tabs_->addTab(preview_, QStringLiteral("Как в игре"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { refreshPreview(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(tabs_, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildAnswers());
    lower->addWidget(buildPicture(), 1);
    layout->addLayout(lower);
    // Comes last because it touches the widgets built above: the pane starts disabled, as when
    // nothing is selected.
    showQuestion(std::nullopt);
}

QuestionPane::~QuestionPane() {
    // shown_ is a member, so it is destroyed before QWidget's destructor deletes the text area.
    // The area lets go of the document first, or it would outlive it.
    text_->setDocument(nullptr);
}

QWidget* QuestionPane::buildTextPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formatBar_);
    layout->addWidget(text_, 1);
    return page;
}

QWidget* QuestionPane::buildAnswers() {
    auto* group = new QGroupBox(QStringLiteral("Верный ответ"), this);
    answerBox_ = group;
    auto* layout = new QHBoxLayout(group);
    answers_ = new QButtonGroup(this);
    for (int answer = 1; answer <= 4; ++answer) {
        auto* choice = new QRadioButton(QStringLiteral("&%1").arg(answer), group);
        // The button's id is the answer's own number, 1 to 4, so clicks, answerChoice and refresh
        // need no conversion.
        answers_->addButton(choice, answer);
        layout->addWidget(choice);
    }
    // idClicked comes from the user only, never from showing a question.
    connect(answers_, &QButtonGroup::idClicked, this, [this](int answer) {
        runHandler(editorTitle(), [this, answer] { chooseAnswer(answer); });
    });
    return group;
}

QWidget* QuestionPane::buildPicture() {
    auto* group = new QGroupBox(QStringLiteral("Картинка под текстом"), this);
    group->setToolTip(QStringLiteral("Отдельная картинка: игра показывает её под полем текста в её "
                                     "собственном размере. Картинка внутри текста вставляется "
                                     "кнопкой «Картинка в текст» над текстом."));
    pictureView_ = new QLabel(group);
    pictureView_->setMinimumSize(ThumbnailSize / 2);
    pictureView_->setAlignment(Qt::AlignCenter);
    pictureSize_ = new QLabel(group);
    pictureSize_->setWordWrap(true);

    choosePicture = new QAction(QStringLiteral("Выбрать картинку…"), this);
    onTriggered(choosePicture, editorTitle(), [this] { pickPicture(); });
    removePicture = new QAction(QStringLiteral("Убрать картинку"), this);
    onTriggered(removePicture, editorTitle(), [this] {
        // A null image means no picture, so removing one is the same undoable command as choosing
        // one.
        if (const std::optional<Slot> slot = shownSlot())
            base_.history().push(new PictureCommand(base_, *slot, QImage()));
    });
    auto* choose = new QToolButton(group);
    choose->setDefaultAction(choosePicture);
    auto* remove = new QToolButton(group);
    remove->setDefaultAction(removePicture);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(remove);
    buttons->addWidget(pictureSize_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(pictureView_, 1);
    layout->addLayout(buttons);
    return group;
}

QRadioButton* QuestionPane::answerChoice(int answer) const {
    // The cast holds because buildAnswers adds nothing but radio buttons to the group. A number
    // outside 1 to 4 gives null.
    return static_cast<QRadioButton*>(answers_->button(answer));
}

std::optional<Slot> QuestionPane::shownSlot() const {
    // Without a held document the answer is nothing, whatever question the base has open.
    return shown_ ? base_.openSlot() : std::nullopt;
}

void QuestionPane::showQuestion(std::optional<Slot> slot) {
    // A slot the base does not contain is treated as no selection. The text area releases its
    // document before shown_ is reset, because shown_ may be the last holder.
    if (!slot || !base_.contains(*slot)) {
        base_.openQuestion(std::nullopt);
        text_->setDocument(nullptr);
        shown_.reset();
        caption_->setText(QStringLiteral("Выберите вопрос в сетке"));
        setEnabled(false);
        refresh();
        return;
    }
    setEnabled(true);
    // Must come before refresh, which finds the question through the base's open slot.
    base_.openQuestion(slot);
    const BaseQuestion& question = base_.question(*slot);
    // Documents are compared, not slots. If the same text is shown again, perhaps at another row
    // after a move, the area keeps its cursor and selection and only refresh runs; a different
    // document gets the full switch.
    if (shown_ != question.text) {
        // The text area lets go of the text shown before it may go: an undo step can have put
        // another text in its place, which leaves the pane its last holder.
        const std::shared_ptr<QTextDocument> previous = std::exchange(shown_, question.text);
        // Plain text shows in the text area's own font, as in the game.
        shown_->setDefaultFont(questionTextFont());
        text_->setDocument(shown_.get());
        // A cursor of this text's own: the text area would carry the format of what was last
        // typed elsewhere into it.
        text_->setTextCursor(QTextCursor(shown_.get()));
        formatBar_->followCursor();
    }
    refresh();
}

void QuestionPane::refresh() {
    const std::optional<Slot> slot = shownSlot();
    if (!slot) {
        caption_->setText(QStringLiteral("Выберите вопрос в сетке"));
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // while every choice is unchecked.
        answers_->setExclusive(false);
        for (QAbstractButton* choice : answers_->buttons())
            choice->setChecked(false);
        answers_->setExclusive(true);
        answerBox_->setTitle(QStringLiteral("Верный ответ"));
        showPicture();
        preview_->clear();
        return;
    }
    caption_->setText(titleOf(base_.model(), *slot));
    const int answer = base_.question(*slot).rightAnswer;
    // Lifted here too: going from a question with answer 3 to one without an answer must leave all
    // four choices clear.
    answers_->setExclusive(false);
    for (QAbstractButton* choice : answers_->buttons())
        choice->setChecked(answers_->id(choice) == answer);
    answers_->setExclusive(true);
    // button() gives null for an id the group does not have, so a rightAnswer that is none of the
    // four choices shows as not chosen.
    answerBox_->setTitle(answers_->button(answer) ? QStringLiteral("Верный ответ")
                                                  : QStringLiteral("Верный ответ: не выбран"));
    showPicture();
    refreshPreview();
}

void QuestionPane::chooseAnswer(int answer) {
    const std::optional<Slot> slot = shownSlot();
    // A click on the choice already made would otherwise add an undo step that changes nothing.
    if (!slot || base_.question(*slot).rightAnswer == answer)
        return;
    base_.history().push(new AnswerCommand(base_, *slot, answer));
}

void QuestionPane::pickPicture() {
    const std::optional<Slot> slot = shownSlot();
    if (!slot)
        return;
    const std::optional<QString> path = desktop().chooseImage(QString());
    if (!path)
        return;
    // The file is read before anything is pushed: if readPictureFile throws, the history and the
    // old picture stay as they were.
    base_.history().push(new PictureCommand(base_, *slot, opaquePicture(readPictureFile(*path))));
}

void QuestionPane::showPicture() {
    const std::optional<Slot> slot = shownSlot();
    const QImage picture = slot ? base_.question(*slot).picture : QImage();
    removePicture->setEnabled(!picture.isNull());
    if (picture.isNull()) {
        pictureView_->setPixmap(QPixmap());
        pictureView_->setText(QStringLiteral("нет картинки"));
        pictureSize_->clear();
        return;
    }
    // boundedTo caps each side on its own and the scaling then keeps the proportions: 480 × 160 is
    // capped to 240 × 160 and drawn at 240 × 80. A picture of 100 × 50 fits already and is not
    // enlarged.
    const QSize shown = picture.size().boundedTo(ThumbnailSize);
    pictureView_->setPixmap(
        QPixmap::fromImage(picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    pictureSize_->setText(QStringLiteral("%1 × %2, в игре — как есть, без масштаба")
                              .arg(picture.width())
                              .arg(picture.height()));
}

void QuestionPane::refreshPreview() {
    // Showing a question clones its document, so this is skipped while the tab is hidden. The
    // tab's change signal calls here again, which brings in the edits made meanwhile.
    if (tabs_->currentIndex() != PreviewTab)
        return;
    const std::optional<Slot> slot = shownSlot();
    if (slot)
        preview_->showQuestion(base_.question(*slot), titleOf(base_.model(), *slot));
    else
        preview_->clear();
}
