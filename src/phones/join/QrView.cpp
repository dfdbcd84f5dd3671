#include "phones/join/QrView.h"

#include "phones/join/QrImage.h"

#include <QPainter>

#include <algorithm>

namespace {

// Modules of this size make a page address's code about 330 pixels wide, which a phone reads from
// the back of a classroom off a projector.
constexpr int PreferredModulePixels = 8;
// Below this a phone must come close to the screen.
constexpr int LeastModulePixels = 3;

} // namespace

QrView::QrView(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text), modules_(qrImage(text, 1).width()) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int QrView::modulePixels() const {
    const int room = int(std::min(width(), height()) * devicePixelRatioF());
    return std::max(1, room / modules_);
}

QRect QrView::codeRect() const {
    const int side = qRound(modules_ * modulePixels() / devicePixelRatioF());
    QRect code(0, 0, side, side);
    code.moveCenter(rect().center());
    return code;
}

QSize QrView::sizeHint() const {
    return {modules_ * PreferredModulePixels, modules_ * PreferredModulePixels};
}

QSize QrView::minimumSizeHint() const {
    return {modules_ * LeastModulePixels, modules_ * LeastModulePixels};
}

void QrView::paintEvent(QPaintEvent*) {
    const int pixels = modulePixels();
    if (drawn_.width() != modules_ * pixels)
        drawn_ = qrImage(text_, pixels);
    // Drawn at the screen's own pixels, so that no scaling makes modules uneven.
    drawn_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(codeRect().topLeft(), drawn_);
}
