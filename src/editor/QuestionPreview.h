#pragma once

#include <QScrollArea>

#include <memory>

class QGroupBox;
class QLabel;
class QTextDocument;
class QTextEdit;
struct BaseQuestion;

// A question as the game will show it: the question panel at the size the game gives it on this
// screen's work area, the text area of that panel with plain text in its own 8-point Arial, and
// the picture below it at its own size, where the game puts it.
class QuestionPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit QuestionPreview(QWidget* parent = nullptr);
    ~QuestionPreview() override;

    void showQuestion(const BaseQuestion& question);
    void clear();

    QGroupBox* panel() const { return panel_; }
    QTextEdit* textArea() const { return text_; }
    QLabel* pictureArea() const { return picture_; }

private:
    QGroupBox* panel_;
    QTextEdit* text_;
    QLabel* picture_;
    // A copy of the question's text: a document has one layout, and the editor's text area
    // lays out the original at another width.
    std::unique_ptr<QTextDocument> shown_;
};
