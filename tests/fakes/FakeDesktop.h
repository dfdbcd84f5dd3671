#pragma once

#include "game_window/controls/Desktop.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// A desktop that answers the open-file dialog from a script and records every message box.
class FakeDesktop : public Desktop {
public:
    enum class Kind { Failure, Message };
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
    };
    struct DialogCall {
        QString folder;
        QString description;
        QString pattern;
    };

    FakeDesktop();
    ~FakeDesktop() override;

    QRect area{0, 0, 1280, 1040};
    QString folder; // the program's folder, ending with '/'
    // Answers for the next dialogs, first first; nullopt is a cancel. An empty script cancels.
    QList<std::optional<QString>> dialogAnswers;
    QList<DialogCall> dialogCalls;
    QList<Shown> shown;
    // Runs while a message box is open, before it is closed.
    std::function<void(const Shown&)> whileShown;

    QStringList failures() const;
    QStringList messages() const;

    QRect workArea() override { return area; }
    std::optional<QString> chooseFile(const QString& folder, const QString& description,
                                      const QString& pattern) override;
    void showFailure(const QString& caption, const QString& text) override;
    void showMessage(const QString& caption, const QString& text) override;
    QString programDir() override { return folder; }

private:
    void record(Kind kind, const QString& caption, const QString& text);
};
