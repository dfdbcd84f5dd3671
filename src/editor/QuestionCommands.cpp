#include "editor/QuestionCommands.h"

#include "editor/EditedBase.h"

#include <QTextDocument>

#include <optional>

namespace {

// The question whose text this is; commands are only ever replayed while it is in the grid.
BaseQuestion& questionOf(EditedBase& base, const QTextDocument* text) {
    const std::optional<Slot> slot = base.slotOf(text);
    Q_ASSERT(slot);
    return base.question(*slot);
}

} // namespace

TextEditCommand::TextEditCommand(EditedBase& base, std::shared_ptr<QTextDocument> text)
    : QUndoCommand(QStringLiteral("правка текста")), base_(base), text_(std::move(text)) {
    BaseQuestion& question = questionOf(base_, text_.get());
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

void TextEditCommand::replay(bool forward) {
    base_.revealQuestion(text_.get());
    if (forward)
        text_->redo();
    else
        text_->undo();
    done_ = forward;
    questionOf(base_, text_.get()).openProblem = forward ? QString() : openProblem_;
    // Typing after an undo or a redo must not join the step it left: it starts a new one.
    text_->setModified(false);
    base_.announceQuestion(text_.get());
}

AnswerCommand::AnswerCommand(EditedBase& base, std::shared_ptr<QTextDocument> text, int answer)
    : QUndoCommand(QStringLiteral("верный ответ %1").arg(answer)), base_(base),
      text_(std::move(text)), previous_(questionOf(base_, text_.get()).rightAnswer),
      answer_(answer) {}

void AnswerCommand::apply(int answer) {
    base_.revealQuestion(text_.get());
    questionOf(base_, text_.get()).rightAnswer = answer;
    base_.announceQuestion(text_.get());
}

PictureCommand::PictureCommand(EditedBase& base, std::shared_ptr<QTextDocument> text,
                               QImage picture)
    : QUndoCommand(picture.isNull() ? QStringLiteral("удаление картинки")
                                    : QStringLiteral("картинка")),
      base_(base), text_(std::move(text)), picture_(std::move(picture)) {
    const BaseQuestion& question = questionOf(base_, text_.get());
    previous_ = question.picture;
    openProblem_ = question.openProblem;
}

void PictureCommand::apply(const QImage& picture, const QString& openProblem) {
    base_.revealQuestion(text_.get());
    BaseQuestion& question = questionOf(base_, text_.get());
    question.picture = picture;
    question.openProblem = openProblem;
    base_.announceQuestion(text_.get());
}
