#include "editor/commands/EditedBase.h"

#include "editor/commands/Formatting.h"
#include "editor/commands/QuestionCommands.h"

#include <QTextDocument>

namespace {

// Set on a text once the editor follows its edits; kept on the text itself, so that a text made
// later at a freed address is not taken for it.
constexpr char WatchedProperty[] = "zorvandelWatched";
// Whether the text was rich before its first edit: formatting can make a plain text rich, and
// undoing that formatting makes it plain again; a rich text stays rich.
constexpr char RichAtStartProperty[] = "zorvandelRichAtStart";

} // namespace

EditedBase::EditedBase(QObject* parent) : QObject(parent) {
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        if (!pushingText_)
            endTypingRun();
        emit changed();
    });
}

EditedBase::~EditedBase() {
    // The steps hold texts of the model; they go first, telling no one, since those who
    // follow the history may be gone already.
    history_.disconnect();
    history_.clear();
}

void EditedBase::replace(BaseModel model, bool unsaved) {
    emit aboutToReplace();
    open_.reset();
    history_.clear();
    model_ = std::move(model);
    for (int row = 1; row <= model_.topicCount(); ++row)
        for (int column = 1; column <= model_.costCount(); ++column)
            model_.question(row, column).text->setModified(false);
    if (unsaved)
        history_.resetClean();
    emit replaced();
}

void EditedBase::markSaved() {
    history_.setClean();
    // The first edit after a save always leaves the clean state: it starts a step of its own.
    endTypingRun();
    for (int row = 1; row <= model_.topicCount(); ++row)
        for (int column = 1; column <= model_.costCount(); ++column)
            model_.question(row, column).text->setModified(false);
}

bool EditedBase::contains(Slot slot) const {
    return slot.row >= 1 && slot.row <= model_.topicCount() && slot.column >= 1 &&
           slot.column <= model_.costCount();
}

void EditedBase::openQuestion(std::optional<Slot> slot) {
    open_ = slot && contains(*slot) ? slot : std::nullopt;
    if (open_) {
        const BaseQuestion& question = this->question(*open_);
        watchText(*question.text, question.rich);
    }
}

void EditedBase::watchText(QTextDocument& text, bool rich) {
    // Once per text; kept on the text itself.
    if (text.property(WatchedProperty).toBool())
        return;
    text.setProperty(WatchedProperty, true);
    text.setProperty(RichAtStartProperty, rich);
    // What the text was built from is not the user's to undo.
    text.clearUndoRedoStacks();
    text.setModified(false);
    QTextDocument* const watched = &text;
    connect(watched, &QTextDocument::undoCommandAdded, this,
            [this, watched] { textStepAdded(watched); });
    connect(watched, &QTextDocument::contentsChanged, this,
            [this, watched] { textEdited(watched); });
}

std::optional<Slot> EditedBase::openSlotOf(const QTextDocument* text) const {
    if (open_ && model_.question(open_->row, open_->column).text.get() == text)
        return open_;
    return std::nullopt;
}

void EditedBase::textStepAdded(QTextDocument* text) {
    const std::optional<Slot> slot = openSlotOf(text);
    if (!slot)
        return;
    if (typing_ != text)
        endTypingRun();
    pushingText_ = true;
    history_.push(new TextEditCommand(*this, *slot));
    pushingText_ = false;
    typing_ = text;
}

void EditedBase::endTypingRun() {
    // A text that is not modified starts a new step with its next edit.
    if (typing_)
        typing_->setModified(false);
    typing_ = nullptr;
}

void EditedBase::textEdited(QTextDocument* text) {
    const std::optional<Slot> slot = openSlotOf(text);
    if (!slot)
        return;
    BaseQuestion& question = this->question(*slot);
    question.rich = text->property(RichAtStartProperty).toBool() || hasFormatting(*text);
    emit questionChanged(*slot);
    emit changed();
}

void EditedBase::announceReshapeStart() {
    // The open question may stand elsewhere now: the window opens it again.
    open_.reset();
    emit aboutToReshape();
}

void EditedBase::announceReshape(Slot focus) {
    emit reshaped(focus);
}

void EditedBase::announceQuestion(Slot slot) {
    emit questionChanged(slot);
}

void EditedBase::revealQuestion(Slot slot) {
    emit revealRequested(slot);
}
