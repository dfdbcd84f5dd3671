#pragma once

#include <QTextEdit>

class QAction;

// The question's text area in the editor. Its undo and redo belong to the editor's one history:
// the keys and the context menu use the editor's actions, never the text's own undo. Pasted
// pictures go into the text.
class QuestionTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit QuestionTextEdit(QWidget* parent = nullptr);

    void setHistoryActions(QAction* undo, QAction* redo);
    void insertPicture(const QImage& picture);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};
