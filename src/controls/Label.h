#pragma once

#include <QLabel>

// A label that sizes itself to its caption after every change.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setFontColor(const QColor& color);
    QColor fontColor() const;
};
