#pragma once

#include "editor/commands/Slot.h"
#include "editor/window/EditorDriver.h"
#include "editor/window/EditorWindow.h"
#include "fakes/FakeDesktop.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QTextDocument;

// The editor's settings and data folders in Qt's test locations, emptied: tests never touch the
// user's own. Called once before any window is made.
void useTestFolders();

// A fresh editor for one test: the fake desktop with its work area, a temporary folder for
// files, and the real window built on them and shown offscreen. Everything is done through the
// window's own actions and widgets.
class EditorFixture {
public:
    explicit EditorFixture(const EditorOptions& options = {},
                           const QRect& workArea = FakeDesktop::DesignArea);
    ~EditorFixture();

    FakeDesktop desktop;
    QTemporaryDir dir;
    std::unique_ptr<EditorWindow> window;

    // The window's commands and parts, by their role.
    EditorDriver driver() const { return EditorDriver(*window); }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes a PNG picture of one colour and gives its path.
    QString writePicture(const QString& name, QSize size, QColor color) const;

    // Through the "Правка" menu, answering its dialog.
    void addTopic(const QString& name);
    void addCost(int value);
    // Clicks the cell, as the user selects a question.
    void selectCell(Slot slot);
    // Types into the question's text area at its end.
    void typeText(const QString& text);
    void chooseAnswer(int answer);
    void choosePicture(const QString& file);
    // Through "Сохранить как…".
    void saveAs(const QString& file);

    QTextDocument& shownText() const;
};

// Types text into a widget key by key, as a keyboard of any layout would: every character, the
// Cyrillic ones included, arrives as the text of a key press.
void typeInto(QWidget& widget, const QString& text);

// Everything the base says, one line each, for comparing bases: topics, costs, and per question
// its plain text, whether it is rich, its right answer and its picture's size and first pixel.
QString summaryOf(const BaseModel& model);
