#pragma once

#include <QInputDialog>
#include <QMessageBox>

#include <memory>

// Message boxes and questions over a window, made wide enough for what they say: a dialog for its
// caption, a message box for its lines as written.

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton preferred, QWidget* parent);

std::unique_ptr<QInputDialog> textDialog(const QString& caption, const QString& question,
                                         const QString& initial, QWidget* parent);
std::unique_ptr<QInputDialog> numberDialog(const QString& caption, const QString& question,
                                           int initial, int minimum, int maximum, QWidget* parent);
