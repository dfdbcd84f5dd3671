/*
 * Keeps a column of radio buttons whose ids in the button group equal their positions, so an
 * item's index leads straight to its button. Items are appended at the next id and cleared all at
 * once, which keeps the ids running from 0 without gaps.
 */
#include "game_window/controls/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)), column_(new QVBoxLayout(this)),
      caption_(caption) {
    buttons_->setExclusive(true);
    column_->setContentsMargins(6, 2, 2, 2);
    column_->setSpacing(0);
    // buttonClicked does not fire for setChecked, so setItemIndex can change the selection without
    // reaching the listeners of clicked.
    connect(buttons_, &QButtonGroup::buttonClicked, this, [this] { emit clicked(); });
}

void RadioGroup::clearItems() {
    // A copy of the list, because removeButton shortens the group's own list while the loop runs.
    const QList<QAbstractButton*> items = buttons_->buttons();
    for (QAbstractButton* item : items) {
        buttons_->removeButton(item);
        delete item;
    }
}

void RadioGroup::appendItem(const QString& text) {
    auto* item = new QRadioButton(text, this);
    // The size is read before the button joins the group, so the first item gets id 0 and the
    // fourth id 3.
    buttons_->addButton(item, int(buttons_->buttons().size()));
    column_->addWidget(item);
    item->show();
}

int RadioGroup::count() const {
    return int(buttons_->buttons().size());
}

QString RadioGroup::itemText(int index) const {
    QAbstractButton* item = buttons_->button(index);
    return item ? item->text() : QString();
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* item = buttons_->button(index)) {
        item->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift the rule to clear the selection.
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

void RadioGroup::setMark(const QString& mark) {
    mark_ = mark;
    setTitle(caption_ + mark);
}
