#include "base_reading/io/Errors.h"
#include "fakes/CheckTool.h"
#include "fakes/DiskFaults.h"
#include "fakes/ModelSummary.h"
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>

namespace {

// Big enough that each question takes pages of its own on the disk.
QString longText(int r, int c, const QString& version) {
    return QStringLiteral("%1 %2.%3 ").arg(version).arg(r).arg(c).repeated(500);
}

BaseModel modelOf(const QString& version) {
    BaseModel model;
    model.insertTopic(1, QStringLiteral("Реки"));
    model.insertTopic(2, QStringLiteral("Горы"));
    for (int cost : {10, 20, 30})
        model.insertCost(model.costCount() + 1, cost);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c) {
            model.question(r, c).text->setPlainText(longText(r, c, version));
            model.question(r, c).rightAnswer = c;
        }
    }
    return model;
}

void editEveryQuestion(BaseModel& model, const QString& version) {
    for (int r = 1; r <= model.topicCount(); ++r)
        for (int c = 1; c <= model.costCount(); ++c)
            model.question(r, c).text->setPlainText(longText(r, c, version));
}

// The sizes of the question files and of the base file that saving the model into an empty
// folder writes.
std::pair<QList<qint64>, qint64> savedSizes(const BaseModel& model) {
    QTemporaryDir trial;
    BaseModel(model.clone()).save(trial.filePath(QStringLiteral("base.txt")));
    QList<qint64> questions;
    QDirIterator files(trial.filePath(QStringLiteral("base-questions")), QDir::Files);
    while (files.hasNext()) {
        files.next();
        questions.append(files.fileInfo().size());
    }
    return {questions, QFileInfo(trial.filePath(QStringLiteral("base.txt"))).size()};
}

// The save failed as a whole: the message names a file below folder with the reason, says the
// disk is as it was, and it is.
void verifyNothingChanged(const SaveFailedError& failure, const QString& folder,
                          const QString& reason, const QMap<QString, QByteArray>& before) {
    QVERIFY2(failure.undone(), failure.what());
    QVERIFY2(failure.message().contains(QStringLiteral("«%1").arg(folder)), failure.what());
    QVERIFY2(failure.message().contains(reason), failure.what());
    QVERIFY2(failure.message().endsWith(QStringLiteral("Файлы на диске остались прежними.")),
             failure.what());
    QCOMPARE(snapshot(folder), before);
}

enum class Room { None, ListOnly, HalfTheQuestions, AllButTheBaseFilesLastPage };

enum class Fault { NoWriteAccess, PathThroughFile, NameTooLong, FileTooLarge };

// Keeps the process's file size limit for its life, with the signal that passing it sends
// ignored, so that a write past it fails as the system reports it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

class BaseModelFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskFailsTheWholeSave_data();
    void fullDiskFailsTheWholeSave();
    void refusedWriteFailsTheWholeSave_data();
    void refusedWriteFailsTheWholeSave();
    void twoBasesInOneFolderKeepEachOthersFiles();
    void handWrittenBaseKeepsItsFiles();
    void whatACutSaveLeftGoesWithTheNextSave();
    void filesOfTheEarlierLayoutGoWhenNoBaseNamesThem();
    void oldFileThatCannotGoIsNamedAsNotRemoved();
};

void BaseModelFaultsTest::fullDiskFailsTheWholeSave_data() {
    QTest::addColumn<Room>("room");
    QTest::newRow("no room at all") << Room::None;
    QTest::newRow("room for the list of files alone") << Room::ListOnly;
    QTest::newRow("room for half the questions") << Room::HalfTheQuestions;
    QTest::newRow("all but the base file's last page") << Room::AllButTheBaseFilesLastPage;
}

void BaseModelFaultsTest::fullDiskFailsTheWholeSave() {
    // A disk that fills up during a save fails the save with the file and «нет места на диске»,
    // and leaves the previous base and every file byte for byte as they were.
    QFETCH(Room, room);
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString base = disk.path() + QStringLiteral("/base.txt");
    BaseModel model = modelOf(QStringLiteral("first"));
    model.save(base);
    const QStringList saved = summaryOf(BaseModel::open(base));

    editEveryQuestion(model, QStringLiteral("second"));
    const auto [questionSizes, baseSize] = savedSizes(model);
    const qint64 questions = pagesFor(questionSizes);
    // The new list of the folder's files takes a page while the old one is still there.
    const qint64 list = 1;
    const qint64 free = room == Room::None               ? 0
                        : room == Room::ListOnly         ? list
                        : room == Room::HalfTheQuestions ? list + questions / 2
                                                         : questions + pagesFor({baseSize}) - 1;
    disk.leaveFree(free * SmallDisk::Page);
    const QMap<QString, QByteArray> before = snapshot(disk.path());
    try {
        model.save(base);
        QFAIL("the save went through on a full disk");
    } catch (const SaveFailedError& failure) {
        verifyNothingChanged(failure, disk.path(), QStringLiteral("нет места на диске"), before);
    }
    QCOMPARE(summaryOf(BaseModel::open(base)), saved);
    QCOMPARE(runCheckTool({base}).status, 0);

    // With room again, the same model saves.
    disk.leaveFree(questions * SmallDisk::Page * 2);
    model.save(base);
    QCOMPARE(summaryOf(BaseModel::open(base)), summaryOf(model));
}

void BaseModelFaultsTest::refusedWriteFailsTheWholeSave_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder without write permission")
        << Fault::NoWriteAccess << QStringLiteral("нет прав на запись");
    QTest::newRow("a path through a file")
        << Fault::PathThroughFile << QStringLiteral("часть пути — файл, а не папка");
    QTest::newRow("a name the file system refuses")
        << Fault::NameTooLong << QStringLiteral("слишком длинное имя");
    QTest::newRow("a file larger than allowed")
        << Fault::FileTooLarge << QStringLiteral("файл слишком велик");
}

void BaseModelFaultsTest::refusedWriteFailsTheWholeSave() {
    // A write the system refuses fails the save with the file and the reason in Russian, and
    // whatever the save made is gone again.
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString base = folder.filePath(QStringLiteral("base.txt"));
    BaseModel model = modelOf(QStringLiteral("first"));
    model.save(base);
    editEveryQuestion(model, QStringLiteral("second"));
    writeTestFile(folder.filePath(QStringLiteral("file.txt")), "not a folder");
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    const auto verifySaveFails = [&](const QString& target) {
        try {
            model.save(target);
            QFAIL("the save went through");
        } catch (const SaveFailedError& failure) {
            verifyNothingChanged(failure, folder.path(), reason, before);
        }
    };
    switch (fault) {
    case Fault::NoWriteAccess: {
        const WithoutWriteAccess readOnly(folder.path());
        verifySaveFails(base);
        break;
    }
    case Fault::PathThroughFile:
        verifySaveFails(folder.filePath(QStringLiteral("file.txt/base.txt")));
        break;
    case Fault::NameTooLong:
        verifySaveFails(folder.filePath(QString(300, u'a') + QStringLiteral(".txt")));
        break;
    case Fault::FileTooLarge: {
        const FileSizeLimit limit(SmallDisk::Page);
        verifySaveFails(base);
        break;
    }
    }
    QCOMPARE(runCheckTool({base}).status, 0);
}

void BaseModelFaultsTest::twoBasesInOneFolderKeepEachOthersFiles() {
    // A base saved as a second base in the same folder shares nothing with the first: saving
    // either again removes no file the other names.
    QTemporaryDir folder;
    const QString demo = folder.filePath(QStringLiteral("demo.txt"));
    const QString copy = folder.filePath(QStringLiteral("copy.txt"));
    BaseModel model = modelOf(QStringLiteral("first"));
    model.save(demo);
    model.question(1, 1).text->setPlainText(QStringLiteral("edited before the copy"));
    model.save(demo);
    const QStringList demoSaved = summaryOf(BaseModel::open(demo));
    model.save(copy);
    model.question(2, 2).text->setPlainText(QStringLiteral("edited in the copy"));
    model.save(copy);

    QCOMPARE(summaryOf(BaseModel::open(demo)), demoSaved);
    QCOMPARE(summaryOf(BaseModel::open(copy)), summaryOf(model));
    for (const QString& base : {demo, copy}) {
        const ToolRun check = runCheckTool({base});
        QVERIFY2(check.status == 0, qPrintable(check.out));
    }

    // The first base saved again leaves the copy whole, too.
    BaseModel first = BaseModel::open(demo);
    first.question(1, 3).text->setPlainText(QStringLiteral("edited in the first"));
    first.save(demo);
    QCOMPARE(summaryOf(BaseModel::open(copy)), summaryOf(model));
    QCOMPARE(runCheckTool({copy}).status, 0);
}

void BaseModelFaultsTest::handWrittenBaseKeepsItsFiles() {
    // A base written by hand and saved from the model keeps every file it named, however its
    // files are named.
    BaseFolder folder;
    folder.write(QStringLiteral("base.txt"),
                 "1\r\nT\r\n2\r\n10\r\n20\r\nquestions/q0123456789abcdef.txt\r\n1\r\n"
                 "questions/b.txt\r\n2\r\n");
    folder.write(QStringLiteral("questions/q0123456789abcdef.txt"), "by hand");
    folder.write(QStringLiteral("questions/b.txt"), "also by hand");
    folder.write(QStringLiteral("questions/b.bmp"), imageBytes(patternImage(2, 2), "BMP"));
    QMap<QString, QByteArray> handWritten = snapshot(folder.dir.path());
    handWritten.remove(QStringLiteral("base.txt"));

    BaseModel model = BaseModel::open(folder.path(QStringLiteral("base.txt")));
    model.question(1, 1).text->setPlainText(QStringLiteral("changed"));
    model.question(1, 2).picture = QImage();
    model.save(folder.path(QStringLiteral("base.txt")));

    QMap<QString, QByteArray> after = snapshot(folder.dir.path());
    for (auto file = handWritten.cbegin(); file != handWritten.cend(); ++file)
        QCOMPARE(after.value(file.key()), file.value());
    QCOMPARE(summaryOf(BaseModel::open(folder.path(QStringLiteral("base.txt")))), summaryOf(model));
}

void BaseModelFaultsTest::whatACutSaveLeftGoesWithTheNextSave() {
    // Files that a save cut short left in the base's own folder (listed as its own, or under a
    // temporary name) go with the next save; a file nobody's save wrote there stays.
    QTemporaryDir folder;
    const QString base = folder.filePath(QStringLiteral("base.txt"));
    BaseModel model = modelOf(QStringLiteral("first"));
    model.save(base);
    const QString own = folder.filePath(QStringLiteral("base-questions/"));
    QFile list(own + QStringLiteral(".zorvandel-saved"));
    QVERIFY(list.open(QIODevice::Append));
    list.write("reki-10_7.txt\nreki-10_7.bmp\n");
    list.close();
    writeTestFile(own + QStringLiteral("reki-10_7.txt"), "left by a cut save");
    writeTestFile(own + QStringLiteral("reki-10_7.bmp"), "left by a cut save");
    writeTestFile(own + QStringLiteral(".reki-20.txt.part-Ab12Cd"), "half");
    writeTestFile(folder.filePath(QStringLiteral(".base.txt.part-Xy34Zw")), "half");
    writeTestFile(own + QStringLiteral("notes.txt"), "the teacher's own");

    model.question(1, 1).text->setPlainText(QStringLiteral("changed"));
    model.save(base);
    for (const QString& gone :
         {own + QStringLiteral("reki-10_7.txt"), own + QStringLiteral("reki-10_7.bmp"),
          own + QStringLiteral(".reki-20.txt.part-Ab12Cd"),
          folder.filePath(QStringLiteral(".base.txt.part-Xy34Zw"))})
        QVERIFY2(!QFile::exists(gone), qPrintable(gone));
    QVERIFY(QFile::exists(own + QStringLiteral("notes.txt")));
    // Only the files the base names stay, with the list and the teacher's own.
    QCOMPARE(QDir(own).entryList(QDir::Files | QDir::Hidden).size(), 6 + 2);
}

void BaseModelFaultsTest::filesOfTheEarlierLayoutGoWhenNoBaseNamesThem() {
    // A base saved when every base kept its files in "questions/" under names of their content
    // gives those files up once saved anew, but for one that another base in the folder names.
    BaseFolder folder;
    const QByteArray picture = imageBytes(patternImage(2, 2), "BMP");
    folder.write(QStringLiteral("base.txt"), "1\r\nT\r\n2\r\n10\r\n20\r\n"
                                             "questions/q0123456789abcdef.txt\r\n1\r\n"
                                             "questions/qfedcba9876543210.rtf\r\n2\r\n");
    folder.write(QStringLiteral("questions/q0123456789abcdef.txt"), "first");
    folder.write(QStringLiteral("questions/q0123456789abcdef.bmp"), picture);
    folder.write(QStringLiteral("questions/qfedcba9876543210.rtf"),
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 second\\par}");
    folder.write(QStringLiteral("other.txt"),
                 "1\r\nO\r\n1\r\n5\r\nquestions/qfedcba9876543210.rtf\r\n3\r\n");

    BaseModel model = BaseModel::open(folder.path(QStringLiteral("base.txt")));
    model.save(folder.path(QStringLiteral("base.txt")));
    QCOMPARE(QDir(folder.path(QStringLiteral("questions"))).entryList(QDir::Files),
             QStringList{"qfedcba9876543210.rtf"});
    QCOMPARE(summaryOf(BaseModel::open(folder.path(QStringLiteral("base.txt")))), summaryOf(model));
    QCOMPARE(runCheckTool({folder.path(QStringLiteral("other.txt"))}).status, 0);
}

void BaseModelFaultsTest::oldFileThatCannotGoIsNamedAsNotRemoved() {
    // An old question file the save cannot take away leaves the base saved, and the note names it
    // as a file not removed, not as one not written.
    QStringList gone;
    {
        BaseFolder trial;
        BaseModel model = modelOf(QStringLiteral("first"));
        model.save(trial.path(QStringLiteral("base.txt")));
        const QDir questions(trial.path(QStringLiteral("base-questions")));
        gone = questions.entryList(QDir::Files);
        model.removeTopic(2);
        model.save(trial.path(QStringLiteral("base.txt")));
        for (const QString& kept : questions.entryList(QDir::Files))
            gone.removeAll(kept);
    }
    QVERIFY(!gone.isEmpty());

    BaseFolder folder;
    const QString baseFile = folder.path(QStringLiteral("base.txt"));
    BaseModel model = modelOf(QStringLiteral("first"));
    model.save(baseFile);
    QStringList expected;
    for (const QString& name : gone) {
        // A folder in the old file's place, which no removal of a file takes away.
        const QString old = QStringLiteral("base-questions/") + name;
        QVERIFY(QFile::remove(folder.path(old)));
        folder.write(old + QStringLiteral("/inside.txt"), "x");
        expected.append(
            QStringLiteral("Не удалось удалить «%1»: это папка.").arg(folder.path(old)));
    }
    model.removeTopic(2);
    QCOMPARE(model.save(baseFile), expected);
    QCOMPARE(summaryOf(BaseModel::open(baseFile)), summaryOf(model));
}

QTEST_GUILESS_MAIN(BaseModelFaultsTest)
#include "tst_basemodel_faults.moc"
