/*
 * Each step addresses its question by slot, asks for it to be shown, changes it and then announces
 * the change. Pushing a step runs its redo, which makes the change for answers and pictures but is
 * skipped for text, where the document has already changed.
 */
#include "editor/commands/QuestionCommands.h"

#include "editor/commands/EditedBase.h"

#include <QTextDocument>

TextEditCommand::TextEditCommand(EditedBase& base, Slot slot)
    : QUndoCommand(QStringLiteral("правка текста")), base_(base), slot_(slot),
      text_(base.question(slot).text) {
    // Cleared here because the first redo returns early; the saved copy is what undo puts back.
    BaseQuestion& question = base_.question(slot_);
    openProblem_ = question.openProblem;
    question.openProblem.clear();
}

void TextEditCommand::undo() {
    replay(false);
}

void TextEditCommand::redo() {
    // The first redo comes with the push, after the text has already made the change.
    if (done_)
        return;
    replay(true);
}

// The text goes back into its slot before the question is revealed, so that whoever opens the slot
// gets the document whose history is replayed. Revealing comes before the replay because
// EditedBase follows edits only in the open question's text.
void TextEditCommand::replay(bool forward) {
    BaseQuestion& question = base_.question(slot_);
    question.text = text_;
    base_.revealQuestion(slot_);
    if (forward)
        text_->redo();
    else
        text_->undo();
    done_ = forward;
    base_.question(slot_).openProblem = forward ? QString() : openProblem_;
    // Typing after an undo or a redo must not join the step it left: it starts a new one.
    text_->setModified(false);
    base_.announceQuestion(slot_);
}

AnswerCommand::AnswerCommand(EditedBase& base, Slot slot, int answer)
    : QUndoCommand(QStringLiteral("верный ответ %1").arg(answer)), base_(base), slot_(slot),
      previous_(base.question(slot).rightAnswer), answer_(answer) {}

void AnswerCommand::apply(int answer) {
    base_.revealQuestion(slot_);
    base_.question(slot_).rightAnswer = answer;
    base_.announceQuestion(slot_);
}

// The step's name is chosen before the picture is moved into its member, since the base class is
// initialised first.
PictureCommand::PictureCommand(EditedBase& base, Slot slot, QImage picture)
    : QUndoCommand(picture.isNull() ? QStringLiteral("удаление картинки")
                                    : QStringLiteral("картинка")),
      base_(base), slot_(slot), picture_(std::move(picture)) {
    const BaseQuestion& question = base_.question(slot_);
    previous_ = question.picture;
    openProblem_ = question.openProblem;
}

void PictureCommand::apply(const QImage& picture, const QString& openProblem) {
    base_.revealQuestion(slot_);
    BaseQuestion& question = base_.question(slot_);
    question.picture = picture;
    question.openProblem = openProblem;
    base_.announceQuestion(slot_);
}
