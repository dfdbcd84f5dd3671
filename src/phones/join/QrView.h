#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A text's QR code, as large as the widget has room for: each module a square of as many whole
// device pixels as fit, the quiet zone around it, the code centred. It grows and shrinks with its
// window, never below a size a phone still reads from the front rows.
class QrView : public QWidget {
    Q_OBJECT
public:
    explicit QrView(const QString& text, QWidget* parent = nullptr);

    // Where the code, its quiet zone included, is drawn.
    QRect codeRect() const;
    // The code's side in modules, its quiet zone included.
    int modules() const { return modules_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Device pixels per module at the widget's size.
    int modulePixels() const;

    QString text_;
    int modules_;
    // The code at the module size last drawn.
    QImage drawn_;
};
