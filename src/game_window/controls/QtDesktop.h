/*
 * Declares the program's desktop services, such as choosing a file and showing message boxes, as
 * overrides of Desktop, so callers can work through that base class.
 */
#pragma once

#include "game_window/controls/Desktop.h"

class QtDesktop : public Desktop {
public:
    QRect workArea() override;
    std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                      const QString& pattern) override;
    void showFailure(const QString& caption, const QString& text) override;
    void showMessage(const QString& caption, const QString& text) override;
    QString programDir() override;
};
