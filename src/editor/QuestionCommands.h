#pragma once

#include <QImage>
#include <QString>
#include <QUndoCommand>

#include <memory>

class EditedBase;
class QTextDocument;

// Undo steps on one question. A question is known by its text, which stays the same object
// while its topic and cost move about the grid.

// One undo step of the text's own history, taken when the text made it: undoing and redoing
// replay the text's step and show the question first.
class TextEditCommand : public QUndoCommand {
public:
    TextEditCommand(EditedBase& base, std::shared_ptr<QTextDocument> text);
    void undo() override;
    void redo() override;

private:
    void replay(bool forward);

    EditedBase& base_;
    std::shared_ptr<QTextDocument> text_;
    // Why the game could not show the question when the base was opened: edited, it no longer
    // applies.
    QString openProblem_;
    bool done_ = true;
};

class AnswerCommand : public QUndoCommand {
public:
    AnswerCommand(EditedBase& base, std::shared_ptr<QTextDocument> text, int answer);
    void undo() override { apply(previous_); }
    void redo() override { apply(answer_); }

private:
    void apply(int answer);

    EditedBase& base_;
    std::shared_ptr<QTextDocument> text_;
    int previous_;
    int answer_;
};

// Sets or (with a null image) removes the question's picture.
class PictureCommand : public QUndoCommand {
public:
    PictureCommand(EditedBase& base, std::shared_ptr<QTextDocument> text, QImage picture);
    void undo() override { apply(previous_, openProblem_); }
    void redo() override { apply(picture_, QString()); }

private:
    void apply(const QImage& picture, const QString& openProblem);

    EditedBase& base_;
    std::shared_ptr<QTextDocument> text_;
    QImage previous_;
    QImage picture_;
    QString openProblem_;
};
