/*
 * Stands in for the desktop: each dialog is recorded in asked and answered at once from the script
 * of its type, with no window opened. The choose and ask methods append to asked and then take the
 * first answer through next; the file dialogs do so through file, sharing one script. Message
 * boxes go through show, which has no answer to give but runs whileShown. Tests fill the scripts
 * before the action and read asked, directly or through textsOf, count and shown, after it.
 */
#include "fakes/FakeDesktop.h"

namespace {

// An answer is used up when given. With files holding nullopt and "a", the first dialog is
// cancelled, the second gets "a" and the third, finding the list empty, is cancelled again.
template <typename T> T next(QList<T>& script, T cancel) {
    return script.isEmpty() ? cancel : script.takeFirst();
}

bool isBox(FakeDesktop::Kind kind) {
    using Kind = FakeDesktop::Kind;
    // The kinds that pass through show and expect no answer; a new kind of box has to be added
    // here for shown() to list it.
    return kind == Kind::Failure || kind == Kind::Warning || kind == Kind::Message ||
           kind == Kind::Report;
}

} // namespace

FakeDesktop::FakeDesktop() : previous_(installDesktop(this)) {}

FakeDesktop::~FakeDesktop() {
    // Fakes that overlap must go in the reverse order of their making, or this puts back one that
    // is already gone.
    installDesktop(previous_);
}

QStringList FakeDesktop::textsOf(Kind kind) const {
    QStringList found;
    for (const Asked& question : asked)
        if (question.kind == kind)
            found << question.text;
    return found;
}

int FakeDesktop::count(Kind kind) const {
    return int(textsOf(kind).size());
}

QList<FakeDesktop::Asked> FakeDesktop::shown() const {
    QList<Asked> boxes;
    for (const Asked& question : asked)
        if (isBox(question.kind))
            boxes << question;
    return boxes;
}

std::optional<QString> FakeDesktop::chooseFile(const QString& initial, const QString& description,
                                               const QString& pattern) {
    // Kept besides the entry in asked, which has no room for the description and the pattern.
    dialogCalls.append({initial, description, pattern});
    return file(Kind::File, QString(), initial);
}

std::optional<QString> FakeDesktop::chooseBaseToOpen(const QString& initial) {
    return file(Kind::OpenBase, QString(), initial);
}

std::optional<QString> FakeDesktop::chooseBaseToSave(const QString& suggestedPath,
                                                     const SaveDialogMaker&) {
    return file(Kind::SaveBase, QString(), suggestedPath);
}

std::optional<QString> FakeDesktop::chooseImage(const QString& initial) {
    return file(Kind::Image, QString(), initial);
}

std::optional<QString> FakeDesktop::chooseTable(const QString& initial) {
    return file(Kind::Table, QString(), initial);
}

std::optional<QString> FakeDesktop::chooseExportFile(const QString& title,
                                                     const QString& suggestedPath, const QString&) {
    return file(Kind::Export, title, suggestedPath);
}

std::optional<QColor> FakeDesktop::chooseColor(const QColor& initial) {
    asked.append({Kind::Color, QString(), initial.name()});
    // The type is spelled out because T cannot be deduced from both the list and std::nullopt.
    return next<std::optional<QColor>>(colors, std::nullopt);
}

std::optional<QString> FakeDesktop::askText(const QString& caption, const QString& question,
                                            const QString&) {
    asked.append({Kind::Text, caption, question});
    return next<std::optional<QString>>(texts, std::nullopt);
}

std::optional<int> FakeDesktop::askNumber(const QString& caption, const QString& question, int, int,
                                          int) {
    asked.append({Kind::Number, caption, question});
    // The limits are not applied: a scripted number outside them is returned as it is, and an
    // empty script gives a cancel, not the initial value.
    return next<std::optional<int>>(numbers, std::nullopt);
}

Desktop::UnsavedChoice FakeDesktop::askUnsaved(const QString& caption, const QString& question) {
    asked.append({Kind::Unsaved, caption, question});
    return next(unsavedChoices, UnsavedChoice::Cancel);
}

bool FakeDesktop::askYesNo(const QString& caption, const QString& question) {
    asked.append({Kind::YesNo, caption, question});
    return next(yesNo, false);
}

void FakeDesktop::showFailure(const QString& caption, const QString& text) {
    show(Kind::Failure, caption, text);
}

void FakeDesktop::showWarning(const QString& caption, const QString& text) {
    show(Kind::Warning, caption, text);
}

void FakeDesktop::showMessage(const QString& caption, const QString& text) {
    show(Kind::Message, caption, text);
}

void FakeDesktop::showReport(const QString& title, const QString& text) {
    // The title is in the text as well as in the caption, so textsOf(Kind::Report) gives both.
    show(Kind::Report, title, title + u'\n' + text);
}

std::optional<QString> FakeDesktop::file(Kind kind, const QString& caption, const QString& text) {
    asked.append({kind, caption, text});
    return next<std::optional<QString>>(files, std::nullopt);
}

void FakeDesktop::show(Kind kind, const QString& caption, const QString& text) {
    // Recorded before whileShown runs, so the callback already finds this box in asked. The caller
    // goes on only when the callback has returned, as after a modal box.
    asked.append({kind, caption, text});
    if (whileShown)
        whileShown(asked.constLast());
}
