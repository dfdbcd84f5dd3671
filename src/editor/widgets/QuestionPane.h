#pragma once

#include "editor/commands/Slot.h"

#include <QWidget>

#include <memory>
#include <optional>

class EditedBase;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTextDocument;
class QuestionPreview;
class QuestionTextEdit;
class RichTextToolBar;

// The selected question: its text in a rich-text editor with its formatting bar, its right
// answer as four choices, its picture, and a preview as the game will show it. Every change
// is an undo step of the edited base.
class QuestionPane : public QWidget {
    Q_OBJECT
public:
    QuestionPane(EditedBase& base, QAction* undo, QAction* redo, QWidget* parent = nullptr);
    ~QuestionPane() override;

    // Shows the question at slot, or nothing.
    void showQuestion(std::optional<Slot> slot);
    std::optional<Slot> shownSlot() const;
    // The shown question's answer or picture changed, by an edit, an undo or a redo.
    void refresh();

    QuestionTextEdit* textEdit() const { return text_; }
    RichTextToolBar* formatBar() const { return formatBar_; }
    QRadioButton* answerChoice(int answer) const;
    QGroupBox* answerBox() const { return answerBox_; }
    QAction* choosePicture = nullptr;
    QAction* removePicture = nullptr;
    QTabWidget* tabs() const { return tabs_; }
    QuestionPreview* preview() const { return preview_; }
    QLabel* pictureView() const { return pictureView_; }

private:
    QWidget* buildTextPage();
    QWidget* buildAnswers();
    QWidget* buildPicture();
    void chooseAnswer(int answer);
    void pickPicture();
    void showPicture();
    void refreshPreview();

    EditedBase& base_;
    // The text shown; held so that it outlives a removed topic or another base while shown. The
    // edited base knows where it stands (its open question).
    std::shared_ptr<QTextDocument> shown_;
    QLabel* caption_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QuestionTextEdit* text_ = nullptr;
    RichTextToolBar* formatBar_ = nullptr;
    QGroupBox* answerBox_ = nullptr;
    QButtonGroup* answers_ = nullptr;
    QLabel* pictureView_ = nullptr;
    QLabel* pictureSize_ = nullptr;
    QuestionPreview* preview_ = nullptr;
};
