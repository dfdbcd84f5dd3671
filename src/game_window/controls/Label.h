#pragma once

#include <QLabel>

// A label that sizes itself to its caption after every change. A hidden label is sized when it
// shows: measuring a caption loads its font, which a label that never shows need not pay for.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setFontColor(const QColor& color);
    QColor fontColor() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool sizePending_ = false;
};
