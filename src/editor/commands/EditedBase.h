#pragma once

#include "editor/commands/Slot.h"
#include "question_base/model/BaseModel.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <optional>

class QTextDocument;

// The base being edited with its history: the model, the one undo stack that every change goes
// through, and the signals the window follows. Commands change the model and then announce
// what they changed.
class EditedBase : public QObject {
    Q_OBJECT
public:
    explicit EditedBase(QObject* parent = nullptr);
    ~EditedBase() override;

    BaseModel& model() { return model_; }
    const BaseModel& model() const { return model_; }
    QUndoStack& history() { return history_; }

    // Starts over with another base and an empty history. unsaved: what it holds is not yet in
    // the file it will be saved to (a restored recovery copy), so it counts as changed.
    void replace(BaseModel model, bool unsaved);
    // The base as it stands is on disk.
    void markSaved();
    bool isModified() const { return !history_.isClean(); }

    bool contains(Slot slot) const;
    BaseQuestion& question(Slot slot) { return model_.question(slot.row, slot.column); }

    // The question open for editing, or none: every edit of its text is an undo step. Another
    // base or a change of the grid's shape closes it.
    void openQuestion(std::optional<Slot> slot);
    std::optional<Slot> openSlot() const { return open_; }

    // For the commands: the grid is about to be reshaped; it was reshaped (focus names the row or
    // column to show, the other coordinate 0), a question's text, answer or picture changed, a
    // question should be shown.
    void announceReshapeStart();
    void announceReshape(Slot focus);
    void announceQuestion(Slot slot);
    void revealQuestion(Slot slot);

signals:
    void aboutToReplace();
    void replaced();
    void aboutToReshape();
    void reshaped(Slot focus);
    void questionChanged(Slot slot);
    void revealRequested(Slot slot);
    // Anything in the base changed, by an edit, an undo or a redo.
    void changed();
    void modifiedChanged(bool modified);

private:
    void watchText(QTextDocument& text, bool rich);
    // Where the text stands when it is the open question's; nothing otherwise.
    std::optional<Slot> openSlotOf(const QTextDocument* text) const;
    void textEdited(QTextDocument* text);
    void textStepAdded(QTextDocument* text);
    void endTypingRun();

    BaseModel model_;
    QUndoStack history_;
    std::optional<Slot> open_;
    // The text being typed in: its own history joins further typing to its last step until
    // another change, an undo or a redo ends the run.
    QPointer<QTextDocument> typing_;
    bool pushingText_ = false;
};
