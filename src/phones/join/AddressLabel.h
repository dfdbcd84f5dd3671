#pragma once

#include <QString>
#include <QWidget>

// A web address in large type, centred, broken into as many lines as its width needs: between
// words where it can, anywhere else where it must. QLabel breaks only between words, and an
// address's long parts (its host and port, its token) would run past a narrow panel's edge.
class AddressLabel : public QWidget {
    Q_OBJECT
public:
    explicit AddressLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
};
