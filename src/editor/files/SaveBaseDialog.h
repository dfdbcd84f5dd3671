#pragma once

#include <QFileDialog>

class QLabel;

// The dialog that chooses where a base is saved. Under the file name it says where the
// questions will go, for the name as it is typed: a folder beside the base file, named after it.
// On Windows it is the system's dialog, and its title says so for any name.
class SaveBaseDialog : public QFileDialog {
public:
    SaveBaseDialog(QWidget* parent, const QString& suggestedPath, const QString& filter);

    // What the dialog says about the question files for the name now typed.
    QString questionsNote() const;

private:
    void updateNote(const QString& typedName);

    QLabel* note_;
};
