#include "desktop/FittedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

// Room in a title bar beside its caption: the window's icon and its buttons.
constexpr int TitleBarButtons = 160;
// What a message box keeps beside its text on the screen: its icon, margins, and the screen's
// own edges. Qt lets a box grow no wider than the screen less 480 pixels.
constexpr int MessageBoxSurround = 640;

int availableWidth(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

// Title bars are commonly drawn in bold.
int captionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarButtons;
}

std::unique_ptr<QInputDialog> inputDialog(const QString& caption, const QString& question,
                                          QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(question);
    return dialog;
}

// The dialog's layout sets its smallest size from what it holds, so the question above the field
// keeps the caption's room.
void keepRoomForCaption(QInputDialog& dialog) {
    auto* question = dialog.findChild<QLabel*>();
    if (!question)
        return;
    const QStyle& style = *dialog.style();
    const int margins = style.pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog) +
                        style.pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
    question->setMinimumWidth(std::min(captionWidth(dialog.windowTitle()), availableWidth(dialog)) -
                              margins);
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton preferred, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, buttons, parent);
    box->setDefaultButton(preferred);
    // In Russian whether or not Qt's own translations are installed.
    const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
        {QMessageBox::Save, u"Сохранить"}, {QMessageBox::Discard, u"Не сохранять"},
        {QMessageBox::Cancel, u"Отмена"},  {QMessageBox::Yes, u"Да"},
        {QMessageBox::No, u"Нет"},         {QMessageBox::Ok, u"OK"}};
    for (const auto& [button, buttonText] : captions)
        if (QAbstractButton* shown = box->button(button))
            shown->setText(QString::fromUtf16(buttonText));
    // Qt wraps a box's text at half the screen's width, which leaves a line's last word, such as
    // the "4." of "от 1 до 4.", alone on a line of its own; lines as written stay whole while
    // the screen has room for them.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(std::clamp(availableWidth(*box) - MessageBoxSurround, 0, widest));
    }
    return box;
}

std::unique_ptr<QInputDialog> textDialog(const QString& caption, const QString& question,
                                         const QString& initial, QWidget* parent) {
    std::unique_ptr<QInputDialog> dialog = inputDialog(caption, question, parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(initial);
    keepRoomForCaption(*dialog);
    return dialog;
}

std::unique_ptr<QInputDialog> numberDialog(const QString& caption, const QString& question,
                                           int initial, int minimum, int maximum, QWidget* parent) {
    std::unique_ptr<QInputDialog> dialog = inputDialog(caption, question, parent);
    dialog->setInputMode(QInputDialog::IntInput);
    dialog->setIntRange(minimum, maximum);
    dialog->setIntValue(initial);
    keepRoomForCaption(*dialog);
    return dialog;
}
