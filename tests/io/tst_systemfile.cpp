#include "base_reading/io/Errors.h"
#include "base_reading/io/HeldFiles.h"
#include "base_reading/io/InputFile.h"
#include "base_reading/io/SystemFile.h"
#include "fakes/TestFiles.h"
#include "question_base/model/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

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
    void waitsForAHeldFileWithGrowingPauses_data();
    void waitsForAHeldFileWithGrowingPauses();
    void waitsForAHeldFileAboutTwoSecondsInAll();
    void tellsWhyASaveFileFailed_data();
    void tellsWhyASaveFileFailed();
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

void SystemFileTest::waitsForAHeldFileWithGrowingPauses_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("pause");
    QTest::newRow("no failure, no pause") << 0 << 0;
    QTest::newRow("first pause is short") << 1 << 10;
    QTest::newRow("each pause doubles") << 4 << 80;
    QTest::newRow("pauses stop growing") << 7 << 320;
    QTest::newRow("last pause within the wait") << 10 << 320;
    QTest::newRow("the wait is over") << 11 << 0;
    QTest::newRow("and stays over") << 50 << 0;
}

void SystemFileTest::waitsForAHeldFileWithGrowingPauses() {
    // A file let go at once costs a short pause; one held longer is tried less and less often.
    QFETCH(int, failures);
    QFETCH(int, pause);
    QCOMPARE(HeldFiles::pauseAfter(failures), pause);
}

void SystemFileTest::waitsForAHeldFileAboutTwoSecondsInAll() {
    // A file held for good keeps the user waiting about two seconds, never more.
    int waited = 0;
    for (int failures = 1; HeldFiles::pauseAfter(failures) > 0; ++failures)
        waited += HeldFiles::pauseAfter(failures);
    QVERIFY2(waited > 1500 && waited <= 2000, qPrintable(QString::number(waited)));
}

void SystemFileTest::tellsWhyASaveFileFailed_data() {
    QTest::addColumn<bool>("removal");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("said");
    QTest::newRow("held file not replaced")
        << false << EBUSY
        << QStringLiteral("Не удалось записать «%1»: файл занят другой программой");
    QTest::newRow("held file not removed")
        << true << EBUSY << QStringLiteral("Не удалось удалить «%1»: файл занят другой программой");
    QTest::newRow("write without rights")
        << false << EACCES << QStringLiteral("Не удалось записать «%1»: нет прав на запись");
    QTest::newRow("removal without rights")
        << true << EACCES << QStringLiteral("Не удалось удалить «%1»: нет прав на запись");
}

void SystemFileTest::tellsWhyASaveFileFailed() {
    // A file another program holds is named as such, and a removal says it was one.
    QFETCH(bool, removal);
    QFETCH(int, error);
    QFETCH(QString, said);
    BaseFolder folder;
    const QString path = folder.path(QStringLiteral("tema-1-10.rtf"));
    const WriteError failure(path, fileFailureReason(error),
                             removal ? WriteError::Step::Removal : WriteError::Step::Write);
    QCOMPARE(failure.message(), said.arg(QDir::toNativeSeparators(path)));
}

QTEST_GUILESS_MAIN(SystemFileTest)
#include "tst_systemfile.moc"
