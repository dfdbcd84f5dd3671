#pragma once

#include <QGroupBox>

class QButtonGroup;
class QVBoxLayout;

// A captioned group with one exclusive column of radio buttons made from its items.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& caption, QWidget* parent = nullptr);

    void clearItems();
    void appendItem(const QString& text);
    int count() const;
    QString itemText(int index) const;
    // The selected item's position, or -1 for none.
    int itemIndex() const;
    void setItemIndex(int index);
    // A short sign after the caption, empty for none: news about the group that its items do
    // not show.
    void setMark(const QString& mark);
    QString mark() const { return mark_; }

signals:
    // The user selected an item, by mouse or keyboard; changes made by code are not reported.
    void clicked();

private:
    QButtonGroup* buttons_;
    QVBoxLayout* column_;
    QString caption_;
    QString mark_;
};
