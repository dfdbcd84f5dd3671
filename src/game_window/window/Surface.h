#pragma once

#include <QFont>
#include <QWidget>

#include <functional>

// The window's own drawing surface (its client area). Its font is a copy of the window's font,
// taken whenever that font changes; text is written in it on an opaque background of the
// window's colour.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    QFont canvasFont;
    // Runs on every repaint, after the surface has been filled with the window's colour.
    std::function<void(QPainter&)> onPaint;

    // Writes text with its top-left corner at (x, y).
    void textOut(QPainter& painter, int x, int y, const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
