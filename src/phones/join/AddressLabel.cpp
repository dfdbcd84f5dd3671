/*
 * Measures and paints one text through the same line-breaking routine, so the height reported for
 * a width is the height painted at that width. Nothing laid out is kept: each call builds its
 * layout from the current text and font.
 */
#include "phones/join/AddressLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Lays the text out in lines of width, one under the other, centred.
void layOut(QTextLayout& layout, int width, QTextOption::WrapMode wrap) {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    qreal top = 0;
    layout.beginLayout();
    // createLine() returns an invalid line once the text is used up. Lines are not stacked by
    // themselves, so each is placed at the summed height of those before it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, top});
        top += line.height();
    }
    layout.endLayout();
}

} // namespace

AddressLabel::AddressLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int AddressLabel::heightForWidth(int width) const {
    QTextLayout layout(text_, font(), this);
    layOut(layout, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    return int(std::ceil(layout.boundingRect().height()));
}

QSize AddressLabel::sizeHint() const {
    // As wide as the text's longest word: wider breaks no word, narrower breaks one.
    QTextLayout words(text_, font(), this);
    // At width 0 no two words share a line, and WordWrap, unlike the mode used for painting, never
    // splits one, so the widest line is the longest unbreakable piece.
    layOut(words, 0, QTextOption::WordWrap);
    qreal widest = 0;
    for (int i = 0; i < words.lineCount(); ++i)
        widest = std::max(widest, words.lineAt(i).naturalTextWidth());
    const int width = int(std::ceil(widest));
    return {width, heightForWidth(width)};
}

QSize AddressLabel::minimumSizeHint() const {
    // One widest character by one line: breaking anywhere lets the text go that narrow.
    return {fontMetrics().maxWidth(), fontMetrics().height()};
}

void AddressLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout(text_, font(), this);
    layOut(layout, width(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPainter painter(this);
    layout.draw(&painter, {0, 0});
}

void AddressLabel::changeEvent(QEvent* event) {
    // A new font changes every size reported above, so the parent layout has to ask again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
