#include "editor/files/SaveBaseDialog.h"

#include "question_base/model/SaveLayout.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

SaveBaseDialog::SaveBaseDialog(QWidget* parent, const QString& suggestedPath, const QString& filter)
    : QFileDialog(parent, QStringLiteral("Сохранить базу как"), suggestedPath, filter),
      note_(new QLabel(this)) {
    setDefaultSuffix(QStringLiteral("txt"));
    updateNote(QFileInfo(suggestedPath).fileName());
#ifdef Q_OS_WIN
    // The system's dialog, as every Windows program shows, has no room of its own: its title says
    // where the questions go.
    setWindowTitle(QStringLiteral("Сохранить базу как (вопросы и картинки — в папку рядом с ней)"));
#else
    // Qt's own dialog, for the room to say where the questions go for the name as it is typed.
    setOption(QFileDialog::DontUseNativeDialog);
    note_->setWordWrap(true);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(note_, grid->rowCount(), 0, 1, grid->columnCount());
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, &SaveBaseDialog::updateNote);
#endif
}

QString SaveBaseDialog::questionsNote() const {
    return note_->text();
}

void SaveBaseDialog::updateNote(const QString& typedName) {
    const QString name = typedName.isEmpty() ? QStringLiteral("база.txt") : typedName;
    note_->setText(QStringLiteral("Вопросы и картинки базы сохраняются рядом с ней, в папку «%1».")
                       .arg(questionFolderName(name)));
}
