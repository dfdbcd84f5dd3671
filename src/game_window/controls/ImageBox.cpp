/*
 * Keeps one bitmap that the drawing calls change and paintEvent copies to the widget's top-left
 * corner. Drawing goes through canvas(), which creates the bitmap when there is none; each change
 * then asks for a repaint.
 */
#include "game_window/controls/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

QImage& ImageBox::canvas() {
    if (bitmap_.isNull()) {
        bitmap_ = QImage(size(), QImage::Format_RGB32);
        bitmap_.fill(Qt::white);
    }
    return bitmap_;
}

void ImageBox::rectangle(int x1, int y1, int x2, int y2) {
    QImage& image = canvas();
    // The far edges are exclusive: (0, 0, 40, 40) covers pixels 0..39, so a neighbour starting at
    // 40 does not overlap it.
    const QRect outer = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
    QPainter painter(&image);
    painter.fillRect(outer, pen_);
    painter.fillRect(outer.adjusted(1, 1, -1, -1), brush_);
    update(outer);
}

void ImageBox::stretchDraw(const QRect& target, const QImage& picture) {
    // Returns before canvas() is called, so an empty draw creates no bitmap.
    if (target.isEmpty() || picture.isNull())
        return;
    QImage& image = canvas();
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&image);
    // Replaces the target's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft(), scaled);
    update(target);
}

void ImageBox::setPicture(const QImage& picture) {
    // A null picture leaves the bitmap null, and the next drawing call starts a white one.
    bitmap_ = picture.convertToFormat(QImage::Format_RGB32);
    if (autoSize_)
        resize(bitmap_.size());
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, bitmap_);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    if (isEnabled())
        emit pressed(event->position().toPoint().x(), event->position().toPoint().y());
}
