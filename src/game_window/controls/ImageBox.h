#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// An image control with a drawing canvas. The bitmap is made white at the control's own size on
// the first canvas use; canvas operations draw straight into it, pixel for pixel.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // The bitmap the control shows (null until drawn on or loaded).
    const QImage& bitmap() const { return bitmap_; }

    // Canvas: a rectangle whose outline, drawn in the pen colour, lies on columns x1 and x2 - 1
    // and rows y1 and y2 - 1, filled inside with the brush colour.
    void rectangle(int x1, int y1, int x2, int y2);
    void setBrushColor(const QColor& color) { brush_ = color; }
    QColor brushColor() const { return brush_; }
    // Copies the whole picture into target, scaled in each direction on its own, every pixel
    // unchanged (no transparency).
    void stretchDraw(const QRect& target, const QImage& picture);

    // Shows a picture at its own size; with auto-size on the control takes the picture's size.
    void setPicture(const QImage& picture);
    void setAutoSize(bool on) { autoSize_ = on; }

signals:
    // A mouse press of any button at (x, y) within the control, sent only while it is enabled.
    void pressed(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage& canvas();

    QImage bitmap_;
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
    bool autoSize_ = false;
};
