/*
 * Drives a real EditorWindow as a user would, with a FakeDesktop answering its dialogs. Each
 * helper that leads to a dialog first queues the answer in the desktop's script and then triggers
 * the action, because the dialog takes its answer while the action runs. The other helpers send
 * mouse clicks and key events to the widgets that EditorDriver finds. summaryOf turns the
 * resulting base into text that two tests or two moments can compare.
 */
#include "fakes/EditorFixture.h"

#include "editor/files/Recovery.h"
#include "editor/widgets/GridModel.h"
#include "editor/widgets/QuestionPane.h"
#include "editor/widgets/QuestionTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

void useTestFolders() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("ZorvandelTests"));
    // The organization name decides which settings a plain QSettings() opens, so it is set before
    // they are cleared.
    QSettings().clear();
    QDir(recoveryRoot()).removeRecursively();
}

EditorFixture::EditorFixture(const EditorOptions& options, const QRect& workArea) {
    // The work area is set before the window is made, so that a window asking for it while being
    // built gets the test's value.
    desktop.area = workArea;
    window = std::make_unique<EditorWindow>(options);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the editor's window did not show");
}

EditorFixture::~EditorFixture() {
    // A test may have reset the window itself. The script is replaced, not appended to, so that an
    // answer the test left over cannot come before Discard; with no script the fake would answer
    // Cancel.
    if (window) {
        // A clean end that asks nothing: the test's changes are dropped.
        desktop.unsavedChoices = {Desktop::UnsavedChoice::Discard};
        window->close();
    }
}

QString EditorFixture::writePicture(const QString& name, QSize size, QColor color) const {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    const QString file = path(name);
    // The format is named, so the picture is a PNG whatever extension name has.
    if (!picture.save(file, "PNG"))
        qFatal("cannot write picture %s", qPrintable(file));
    return file;
}

void EditorFixture::addTopic(const QString& name) {
    desktop.texts.append(name);
    driver().trigger(EditorCommand::AddTopic);
}

void EditorFixture::addCost(int value) {
    desktop.numbers.append(value);
    driver().trigger(EditorCommand::AddCost);
}

void EditorFixture::selectCell(Slot slot) {
    QTableView& grid = driver().grid();
    // visualRect gives viewport coordinates, hence the click on the viewport and not on the grid.
    const QRect cell = grid.visualRect(driver().gridModel().indexOf(slot));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

void EditorFixture::typeText(const QString& text) {
    QuestionTextEdit& edit = *driver().pane().textEdit();
    edit.setFocus();
    edit.moveCursor(QTextCursor::End);
    typeInto(edit, text);
}

void typeInto(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        // The key itself is unknown and only the text tells the character, so no keyboard layout
        // matters. sendEvent delivers at once: the text has arrived when this returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &release);
    }
}

void EditorFixture::chooseAnswer(int answer) {
    QTest::mouseClick(driver().pane().answerChoice(answer), Qt::LeftButton);
}

void EditorFixture::choosePicture(const QString& file) {
    // All file dialogs share this one list, so an answer left unused would go to the next of them,
    // whichever it is.
    desktop.files.append(file);
    driver().pane().choosePicture->trigger();
}

void EditorFixture::saveAs(const QString& file) {
    desktop.files.append(file);
    driver().trigger(EditorCommand::SaveAs);
}

QTextDocument& EditorFixture::shownText() const {
    return *driver().pane().textEdit()->document();
}

// Rows and columns count from 1. Two topics and three costs give 2 + 3 + 6 = 11 lines.
QString summaryOf(const BaseModel& model) {
    QStringList lines;
    for (int row = 1; row <= model.topicCount(); ++row)
        lines << QStringLiteral("topic %1: %2").arg(row).arg(model.topic(row));
    for (int column = 1; column <= model.costCount(); ++column)
        lines << QStringLiteral("cost %1: %2").arg(column).arg(model.cost(column));
    for (int row = 1; row <= model.topicCount(); ++row) {
        for (int column = 1; column <= model.costCount(); ++column) {
            const BaseQuestion& question = model.question(row, column);
            const QImage& picture = question.picture;
            // The text is filled in last, so that a "%1" inside it is not taken for a placeholder.
            // A null picture has no pixel to read and leaves the colour empty: "(1, 1) plain
            // answer 2 picture 0x0 : A".
            lines << QStringLiteral("(%1, %2) %3 answer %4 picture %5x%6 %7: %8")
                         .arg(row)
                         .arg(column)
                         .arg(question.rich ? QStringLiteral("rich") : QStringLiteral("plain"))
                         .arg(question.rightAnswer)
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(picture.isNull() ? QString() : QColor(picture.pixel(0, 0)).name())
                         .arg(question.text->toPlainText());
        }
    }
    return lines.join(u'\n');
}
