#include "game_window/window/TForm1.h"

#include "desktop/Desktop.h"

namespace {

QMargins frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

void FitWorkArea() {
    const QRect area = desktop().workArea();
    const QMargins frame = frameOf(*Form1);
    Form1->move(area.left(), area.top());
    const QSize inner(area.width() - frame.left() - frame.right(),
                      area.height() - frame.top() - frame.bottom());
    // A fixed size: the window can be moved and minimised, never resized.
    Form1->setFixedSize(inner.expandedTo(QSize(1, 1)));
}

void TForm1::FormCreate() {
    FitWorkArea();
    fittedFrame_ = frameOf(*this);
    fitted_ = true;
}

void TForm1::refitWhenFramed() {
    // The frame is known only once the window manager has framed the window; the outer size
    // must still equal the work area then.
    if (!fitted_ || frameOf(*this) == fittedFrame_)
        return;
    fittedFrame_ = frameOf(*this);
    FitWorkArea();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    refitWhenFramed();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    refitWhenFramed();
}
