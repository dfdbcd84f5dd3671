#include "fakes/FakeDesktop.h"

FakeDesktop::FakeDesktop() {
    installDesktop(this);
}

FakeDesktop::~FakeDesktop() {
    installDesktop(nullptr);
}

QStringList FakeDesktop::failures() const {
    QStringList texts;
    for (const Shown& box : shown)
        if (box.kind == Kind::Failure)
            texts << box.text;
    return texts;
}

QStringList FakeDesktop::messages() const {
    QStringList texts;
    for (const Shown& box : shown)
        if (box.kind == Kind::Message)
            texts << box.text;
    return texts;
}

std::optional<QString> FakeDesktop::chooseFile(const QString& initial, const QString& description,
                                               const QString& pattern) {
    dialogCalls.append({initial, description, pattern});
    return dialogAnswers.isEmpty() ? std::nullopt : dialogAnswers.takeFirst();
}

void FakeDesktop::showFailure(const QString& caption, const QString& text) {
    record(Kind::Failure, caption, text);
}

void FakeDesktop::showMessage(const QString& caption, const QString& text) {
    record(Kind::Message, caption, text);
}

void FakeDesktop::record(Kind kind, const QString& caption, const QString& text) {
    shown.append({kind, caption, text});
    if (whileShown)
        whileShown(shown.constLast());
}
