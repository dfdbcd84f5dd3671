#pragma once

#include <QToolBar>

class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QTextCharFormat;
class QToolButton;
class QuestionTextEdit;

// Formatting for the question's text: font, size, bold, italic, underline, colour, alignment,
// bulleted and numbered lists and pictures in the text, with the usual shortcuts while the text
// has the focus. Every change is one undo step of the text.
class RichTextToolBar : public QToolBar {
    Q_OBJECT
public:
    RichTextToolBar(QuestionTextEdit& edit, QWidget* parent = nullptr);

    QFontComboBox* fontBox = nullptr;
    QComboBox* sizeBox = nullptr;
    QAction* bold = nullptr;
    QAction* italic = nullptr;
    QAction* underline = nullptr;
    QAction* colour = nullptr;
    QAction* alignLeft = nullptr;
    QAction* alignCenter = nullptr;
    QAction* alignRight = nullptr;
    QAction* alignJustify = nullptr;
    // Shows the paragraph's alignment and offers the four in its menu.
    QToolButton* alignmentButton = nullptr;
    QAction* bulletList = nullptr;
    QAction* numberedList = nullptr;
    QAction* picture = nullptr;

    // Shows the format at the cursor, after the cursor moved or another text came in.
    void followCursor();

private:
    // One part of the bar each, added at its end.
    void addFontBox();
    void addSizeBox();
    // A character style switched on and off: style sets it in a format.
    QAction* addStyleToggle(const QString& name, const QString& label, const char* icon,
                            const QKeySequence& shortcut, void (*style)(QTextCharFormat&, bool));
    void addColourButton();
    void addAlignmentButton();
    // One alignment of the button's menu.
    QAction* addAlignment(QMenu& alignments, const QString& name, const QString& label,
                          const char* icon, const QKeySequence& shortcut, Qt::Alignment alignment);
    // A list of the style, made of the paragraph or undone by a second press.
    QAction* addListToggle(const QString& name, const QString& label, const char* icon,
                           const QKeySequence& shortcut, int style);
    void addPictureButton();
    // An action with its shortcut on the text; add puts it on the bar as well.
    QAction* makeFormatAction(const QString& name, const QString& label, const char* icon,
                              const QKeySequence& shortcut, bool checkable);
    QAction* addFormatAction(const QString& name, const QString& label, const char* icon,
                             const QKeySequence& shortcut, bool checkable);
    void showAlignment(const QAction* chosen);
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    void toggleList(int style);
    void showCharFormat(const QTextCharFormat& format);

    QuestionTextEdit& edit_;
    QActionGroup* alignment_ = nullptr;
};
