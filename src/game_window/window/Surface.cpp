/*
 * Gives the window a background in its own colour and lets onPaint draw over it, with a painter
 * that lives for that one repaint.
 */
#include "game_window/window/Surface.h"

#include <QPainter>

Surface::Surface(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void Surface::textOut(QPainter& painter, int x, int y, const QString& text) const {
    painter.setFont(canvasFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette().color(QPalette::Window));
    const QFontMetrics metrics(canvasFont);
    // drawText places the baseline, so the ascent is added: for y 20 and an ascent of 12 the
    // baseline is 32 and the text's top is at 20.
    painter.drawText(x, y + metrics.ascent(), text);
}

void Surface::paintEvent(QPaintEvent*) {
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}
