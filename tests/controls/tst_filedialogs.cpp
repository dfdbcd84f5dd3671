/*
 * Opens five QtDesktop file dialogs, one per data row, on a folder with one file and one
 * subfolder, and checks their Russian texts and column widths. The choosing call blocks while its
 * dialog is open, so the test first queues a zero timer whose callback runs inside the dialog's
 * event loop. That callback copies texts and rows into a Shown, waits for the columns to fit and
 * cancels the dialog. Control then returns to the test, which compares the copy with the data row.
 */
#include "desktop/QtDesktop.h"
#include "desktop/QtRussian.h"
#include "editor/files/SaveBaseDialog.h"
#include "fakes/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

enum class Dialog { GameOpen, EditorTable, EditorSave, EditorPicture, EditorExport };

// What a dialog showed: its labels and buttons, and its list's rows by name; whether its
// columns show their values whole is checked while it is open.
struct Shown {
    QStringList texts;
    // Keyed by the name column; the value keeps the whole row, name included, so the size is at
    // index 1 and the type at index 2.
    QHash<QString, QStringList> rows;
};

// Reads the dialog that is open once it lists both entries of the folder, then cancels it.
void readOpenDialog(Shown& shown) {
    // With no file dialog as the active modal widget nothing is read, and the test fails on its
    // first missing label.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    // A failing QTRY_COMPARE returns from this function early. The guard closes the dialog on that
    // path too; otherwise the blocked choosing call would not return.
    const auto cancel = qScopeGuard([dialog] { dialog->reject(); });
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible())
            shown.texts << label->text();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            shown.texts << button->text();
    // Without a tree view the rows stay empty, and the row comparisons in the test fail.
    auto* list = dialog->findChild<QTreeView*>();
    if (!list)
        return;
    const QAbstractItemModel* model = list->model();
    // The file system model fills in the background, so the file and the subfolder may arrive
    // after the dialog shows.
    QTRY_COMPARE(model->rowCount(list->rootIndex()), 2);
    for (int row = 0; row < 2; ++row) {
        QStringList values;
        for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
            values << model->index(row, column, list->rootIndex()).data().toString();
        shown.rows.insert(values.constFirst(), values);
    }
    // Lists a column's heading once per cell that needs more width than its section has, so an
    // empty list means that no value is cut.
    const auto clipped = [list, model] {
        QStringList columns;
        for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
                if (list->header()->sectionSize(column) <
                    list->sizeHintForIndex(model->index(row, column, list->rootIndex())).width())
                    columns << model->headerData(column, Qt::Horizontal).toString();
        return columns;
    };
    // The header follows its contents once the list has laid them out.
    QTRY_COMPARE(clipped(), QStringList());
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsSpeakRussianWithWholeColumns_data();
    void dialogsSpeakRussianWithWholeColumns();
};

void FileDialogsTest::initTestCase() {
    // Qt's dialogs keep their columns in the user's settings; these tests keep theirs apart.
    QStandardPaths::setTestModeEnabled(true);
    installQtRussian();
}

void FileDialogsTest::dialogsSpeakRussianWithWholeColumns_data() {
    QTest::addColumn<Dialog>("dialog");
    // Texts that must be among those shown, not the full set; the ampersand marks the shortcut
    // letter and is part of what text() returns.
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::newRow("game's open dialog")
        << Dialog::GameOpen << QStringList{"Перейти к:", "&Имя файла:", "Типы файлов:", "Отмена"}
        << "quiz.txt"
        << "Файл txt";
    QTest::newRow("editor's table dialog")
        << Dialog::EditorTable << QStringList{"Перейти к:", "&Имя файла:", "Отмена"} << "quiz.csv"
        << "Файл csv";
    QTest::newRow("editor's save dialog")
        << Dialog::EditorSave << QStringList{"Перейти к:", "&Имя файла:", "&Сохранить", "Отмена"}
        << "base.txt"
        << "Файл txt";
    QTest::newRow("editor's picture dialog")
        << Dialog::EditorPicture << QStringList{"Перейти к:", "&Имя файла:", "Отмена"} << "map.jpeg"
        << "Файл jpeg";
    QTest::newRow("editor's export dialog")
        << Dialog::EditorExport << QStringList{"Перейти к:", "&Имя файла:", "&Сохранить", "Отмена"}
        << "quiz.xlsx"
        << "Файл xlsx";
}

void FileDialogsTest::dialogsSpeakRussianWithWholeColumns() {
    // Qt's own file dialogs read in Russian whatever the locale, in words Qt's catalogue has, and
    // every column shows its values whole at the dialog's first size.
    QFETCH(Dialog, dialog);
    QFETCH(QStringList, labels);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    BaseFolder folder;
    // 15000 bytes are 15000 / 1024 = 14.648 KiB, which the size column shows as 14,6 кБ.
    folder.write(file, QByteArray(15000, 'x'));
    // The second of the two entries that readOpenDialog waits for.
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("questions")));

    Shown shown;
    // Must be queued before the call below, which does not return until the dialog closes.
    QTimer::singleShot(0, [&shown] { readOpenDialog(shown); });
    QtDesktop desktop;
    switch (dialog) {
    case Dialog::GameOpen:
        desktop.chooseFile(folder.dir.path(), QStringLiteral("база вопросов"),
                           QStringLiteral("*.txt"));
        break;
    case Dialog::EditorTable:
        desktop.chooseTable(folder.dir.path());
        break;
    case Dialog::EditorSave:
        desktop.chooseBaseToSave(folder.path(QStringLiteral("base.txt")),
                                 [](QWidget* parent, const QString& path, const QString& filter) {
                                     return std::make_unique<SaveBaseDialog>(parent, path, filter);
                                 });
        break;
    case Dialog::EditorPicture:
        desktop.chooseImage(folder.dir.path());
        break;
    case Dialog::EditorExport:
        desktop.chooseExportFile(QStringLiteral("База в таблицу"),
                                 folder.path(QStringLiteral("quiz.xlsx")),
                                 QStringLiteral("Таблица Excel (*.xlsx)"));
        break;
    }

    for (const QString& label : labels)
        QVERIFY2(shown.texts.contains(label), qPrintable(shown.texts.join(u'|')));
    for (const char* english : {"Look in:", "File name:", "Files of type:", "Cancel"})
        QVERIFY2(!shown.texts.join(u'|').contains(QLatin1String(english)),
                 qPrintable(shown.texts.join(u'|')));
    const QDateTime modified = QFileInfo(folder.path(file)).lastModified();
    // mid(1) drops the name and leaves size, type and date. A file that was not listed gives an
    // empty list, so the comparison fails instead of reading out of range.
    QCOMPARE(shown.rows.value(file).mid(1),
             (QStringList{"14,6 кБ", kind,
                          QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat)}));
    QCOMPARE(shown.rows.value(QStringLiteral("questions")).value(2), QStringLiteral("Папка"));
}

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
