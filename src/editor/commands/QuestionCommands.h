#pragma once

#include "editor/commands/Slot.h"

#include <QImage>
#include <QString>
#include <QUndoCommand>

#include <memory>

class EditedBase;
class QTextDocument;

// Undo steps on one question, known by its slot: the history replays its steps in order, so
// that a step always finds the grid shaped as it was when the step was taken.

// One undo step of the text's own history, taken when the text made it: undoing and redoing
// replay the text's step and show the question first.
class TextEditCommand : public QUndoCommand {
public:
    TextEditCommand(EditedBase& base, Slot slot);
    void undo() override;
    void redo() override;

private:
    void replay(bool forward);

    EditedBase& base_;
    Slot slot_;
    // The text whose own history holds the step. Redoing the insertion of its topic or cost
    // makes a fresh text in its place, whose place this one takes back.
    std::shared_ptr<QTextDocument> text_;
    // Why the game could not show the question when the base was opened: edited, it no longer
    // applies.
    QString openProblem_;
    bool done_ = true;
};

class AnswerCommand : public QUndoCommand {
public:
    AnswerCommand(EditedBase& base, Slot slot, int answer);
    void undo() override { apply(previous_); }
    void redo() override { apply(answer_); }

private:
    void apply(int answer);

    EditedBase& base_;
    Slot slot_;
    int previous_;
    int answer_;
};

// Sets or (with a null image) removes the question's picture.
class PictureCommand : public QUndoCommand {
public:
    PictureCommand(EditedBase& base, Slot slot, QImage picture);
    void undo() override { apply(previous_, openProblem_); }
    void redo() override { apply(picture_, QString()); }

private:
    void apply(const QImage& picture, const QString& openProblem);

    EditedBase& base_;
    Slot slot_;
    QImage previous_;
    QImage picture_;
    QString openProblem_;
};
