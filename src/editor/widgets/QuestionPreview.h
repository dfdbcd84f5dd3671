#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QGraphicsProxyWidget;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QTextDocument;
class QTextEdit;
struct BaseQuestion;

// A question as the game will show it: the question panel at the size the game gives it on this
// screen's work area, the text area of that panel with plain text in its own 8-point Arial, and
// the picture below it at its own size, where the game puts it. The panel is shrunk to fit the
// preview whole, title, text area and picture at once, unless the user asks for it at 1:1.
class QuestionPreview : public QWidget {
    Q_OBJECT
public:
    explicit QuestionPreview(QWidget* parent = nullptr);
    ~QuestionPreview() override;

    // title names the question in the panel's caption, where the game counts its questions.
    void showQuestion(const BaseQuestion& question, const QString& title);
    void clear();

    QGroupBox* panel() const { return panel_; }
    QTextEdit* textArea() const { return text_; }
    QLabel* pictureArea() const { return picture_; }
    QGraphicsView* view() const { return view_; }
    QCheckBox* actualSize() const { return actualSize_; }
    // How much the panel is shrunk: 1 at 1:1.
    double scale() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QGroupBox* panel_;
    QTextEdit* text_;
    QLabel* picture_;
    QGraphicsView* view_ = nullptr;
    QGraphicsProxyWidget* shownPanel_ = nullptr;
    QCheckBox* actualSize_ = nullptr;
    QLabel* scaleNote_ = nullptr;
    // A copy of the question's text: a document has one layout, and the editor's text area
    // lays out the original at another width.
    std::unique_ptr<QTextDocument> shown_;
};
