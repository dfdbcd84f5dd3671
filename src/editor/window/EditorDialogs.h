#pragma once

#include <QInputDialog>
#include <QMessageBox>

#include <memory>

// The editor's message boxes and questions as the real desktop shows them, made wide enough for
// what they say: a dialog for its caption, a message box for its lines as written.

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton preferred, QWidget* parent);

std::unique_ptr<QInputDialog> textDialog(const QString& question, const QString& initial,
                                         QWidget* parent);
std::unique_ptr<QInputDialog> numberDialog(const QString& question, int initial, int minimum,
                                           int maximum, QWidget* parent);
