/*
 * Fits a label to its caption at once when visible; otherwise a flag leaves the sizing to
 * showEvent.
 */
#include "game_window/controls/Label.h"

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    // isVisible() is also false while a parent is hidden, so such a label waits too.
    sizePending_ = !isVisible();
    if (!sizePending_)
        adjustSize();
}

void Label::showEvent(QShowEvent* event) {
    if (sizePending_) {
        sizePending_ = false;
        adjustSize();
    }
    QLabel::showEvent(event);
}

void Label::setFontColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QColor Label::fontColor() const {
    return palette().color(QPalette::WindowText);
}
