#include "base_reading/io/Errors.h"
#include "base_reading/io/InputFile.h"
#include "base_reading/io/SystemFile.h"
#include "fakes/TestFiles.h"
#include "question_base/model/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray readWhole(InputFile& file) {
    QByteArray read;
    char buffer[3];
    for (qsizetype count; (count = file.readSome(buffer, sizeof buffer)) > 0;)
        read.append(buffer, count);
    return read;
}

int inputFailureCode(const QString& path) {
    try {
        InputFile file(path);
    } catch (const FileInputError& failure) {
        return failure.code();
    }
    return 0;
}

} // namespace

class SystemFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsBytesAsTheyAre_data();
    void readsBytesAsTheyAre();
    void opensNamesOfEveryScript_data();
    void opensNamesOfEveryScript();
    void tellsWhyAFileDoesNotOpen();
    void savedFileReplacesTheOldOne();
    void listsFilesAndFolders();
};

void SystemFileTest::readsBytesAsTheyAre_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("line ends of Windows") << QByteArray("3\r\nТемы\r\n");
    QTest::newRow("Ctrl-Z before the end") << QByteArray("1\x1a"
                                                         "2\n");
    QTest::newRow("carriage return alone") << QByteArray("a\rb");
    QTest::newRow("zero byte") << QByteArray("a\0b", 3);
    QTest::newRow("empty") << QByteArray();
}

void SystemFileTest::readsBytesAsTheyAre() {
    // Reading rules see every byte of a file, with no text mode turning CR LF or Ctrl-Z into
    // something else.
    QFETCH(QByteArray, bytes);
    BaseFolder folder;
    const QString path = folder.write(QStringLiteral("base.txt"), bytes);
    QCOMPARE(readFileUpTo(path, 1000), bytes);
    InputFile file(path);
    QCOMPARE(readWhole(file), bytes);
}

void SystemFileTest::opensNamesOfEveryScript_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Cyrillic") << QStringLiteral("вопрос.rtf");
    QTest::newRow("Greek") << QStringLiteral("ερώτηση.rtf");
    QTest::newRow("Chinese") << QStringLiteral("问题.rtf");
    QTest::newRow("outside the BMP") << QStringLiteral("вопрос \U0001F600.rtf");
}

void SystemFileTest::opensNamesOfEveryScript() {
    // A name opens whatever its script, not only in the system's narrow code page.
    QFETCH(QString, name);
    BaseFolder folder;
    const QString path = folder.write(name, "{\\rtf1 }");
    QCOMPARE(readFileUpTo(path, 100), QByteArray("{\\rtf1 }"));
}

void SystemFileTest::tellsWhyAFileDoesNotOpen() {
    // A missing file, a missing folder on the way and a folder in a file's place are told apart.
    BaseFolder folder;
    folder.write(QStringLiteral("sub"), "@dir");
    QCOMPARE(inputFailureCode(folder.path(QStringLiteral("gone.txt"))),
             FileInputError::FileNotFound);
    QCOMPARE(inputFailureCode(folder.path(QStringLiteral("nowhere/gone.txt"))),
             FileInputError::InvalidFilename);
    QCOMPARE(inputFailureCode(folder.path(QStringLiteral("sub"))), FileInputError::AccessDenied);
}

void SystemFileTest::savedFileReplacesTheOldOne() {
    // A save replaces the file of that name in one step and leaves no unfinished write behind.
    BaseFolder folder;
    const QString path = folder.write(QStringLiteral("base.txt"), "old");
    writeFileDurably(path, "new\r\n");
    syncFolder(folder.dir.path());
    QCOMPARE(readFileUpTo(path, 100), QByteArray("new\r\n"));
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"base.txt"});
}

void SystemFileTest::listsFilesAndFolders() {
    // The listing names every entry, each as a file or a folder.
    BaseFolder folder;
    folder.write(QStringLiteral("q1.rtf"), "x");
    folder.write(QStringLiteral("Картинки"), "@dir");
    QMap<QString, SystemFile::EntryKind> kinds;
    for (const SystemFile::FolderEntry& entry : SystemFile::listFolder(folder.dir.path()))
        kinds.insert(entry.name, entry.kind);
    const QMap<QString, SystemFile::EntryKind> expected{
        {QStringLiteral("q1.rtf"), SystemFile::EntryKind::File},
        {QStringLiteral("Картинки"), SystemFile::EntryKind::Folder}};
    QCOMPARE(kinds, expected);
}

QTEST_GUILESS_MAIN(SystemFileTest)
#include "tst_systemfile.moc"
