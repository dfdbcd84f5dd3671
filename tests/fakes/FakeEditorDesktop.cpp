/*
 * Answers the editor's dialogs from scripts and records them in asked, without opening any window.
 * A question is recorded first and then answered by next, so it is listed even when the answer is
 * a cancel. Every file dialog goes through file and draws on the same list, in the order the
 * dialogs come up. Failures, warnings and reports are recorded and return at once.
 */
#include "fakes/FakeEditorDesktop.h"

namespace {

// Takes the answer out of the script, so each serves one question; cancel is returned once the
// script is empty.
template <typename T> T next(QList<T>& script, T cancel) {
    return script.isEmpty() ? cancel : script.takeFirst();
}

} // namespace

FakeEditorDesktop::FakeEditorDesktop() : previous_(installEditorDesktop(this)) {}

FakeEditorDesktop::~FakeEditorDesktop() {
    // Puts back what the constructor replaced, so overlapping fakes must go in the reverse order
    // of their making.
    installEditorDesktop(previous_);
}

QStringList FakeEditorDesktop::textsOf(Kind kind) const {
    QStringList found;
    for (const Asked& question : asked)
        if (question.kind == kind)
            found << question.text;
    return found;
}

int FakeEditorDesktop::count(Kind kind) const {
    // Counts what was asked, answered or cancelled alike.
    return int(textsOf(kind).size());
}

std::optional<QString> FakeEditorDesktop::file(Kind kind, const QString& text) {
    asked.append({kind, text});
    return next<std::optional<QString>>(files, std::nullopt);
}

std::optional<QString> FakeEditorDesktop::chooseBaseToOpen(const QString& folder) {
    return file(Kind::OpenBase, folder);
}

std::optional<QString> FakeEditorDesktop::chooseBaseToSave(const QString& suggestedPath) {
    return file(Kind::SaveBase, suggestedPath);
}

std::optional<QString> FakeEditorDesktop::chooseImage(const QString& folder) {
    return file(Kind::Image, folder);
}

std::optional<QString> FakeEditorDesktop::chooseTable(const QString& folder) {
    return file(Kind::Table, folder);
}

std::optional<QString>
FakeEditorDesktop::chooseExportFile(const QString&, const QString& suggestedPath, const QString&) {
    // The title and the filter are dropped; only the suggested path can be checked.
    return file(Kind::Export, suggestedPath);
}

std::optional<QColor> FakeEditorDesktop::chooseColor(const QColor& initial) {
    asked.append({Kind::Color, initial.name()});
    return next<std::optional<QColor>>(colors, std::nullopt);
}

std::optional<QString> FakeEditorDesktop::askText(const QString& question, const QString&) {
    asked.append({Kind::Text, question});
    return next<std::optional<QString>>(texts, std::nullopt);
}

std::optional<int> FakeEditorDesktop::askNumber(const QString& question, int, int, int) {
    asked.append({Kind::Number, question});
    // The initial value and the limits are ignored, so a script can return a number outside them.
    return next<std::optional<int>>(numbers, std::nullopt);
}

EditorDesktop::UnsavedChoice FakeEditorDesktop::askUnsaved(const QString& question) {
    asked.append({Kind::Unsaved, question});
    // With no script the choice is Cancel, so a test that wants changes saved or dropped must say
    // so beforehand.
    return next(unsavedChoices, UnsavedChoice::Cancel);
}

bool FakeEditorDesktop::askYesNo(const QString& question) {
    asked.append({Kind::YesNo, question});
    return next(yesNo, false);
}

void FakeEditorDesktop::showFailure(const QString& text) {
    asked.append({Kind::Failure, text});
}

void FakeEditorDesktop::showWarning(const QString& text) {
    asked.append({Kind::Warning, text});
}

void FakeEditorDesktop::showReport(const QString& title, const QString& text) {
    // Asked has no caption here, so the title becomes the first line of the text.
    asked.append({Kind::Report, title + u'\n' + text});
}
