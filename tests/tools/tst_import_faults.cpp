#include "fakes/CheckTool.h"
#include "fakes/DiskFaults.h"
#include "fakes/ModelSummary.h"
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Rows = 12;

// A spreadsheet of two topics whose questions are long enough to take pages of their own;
// version tells one edition of the quiz from another.
QByteArray quizCsv(const QString& version) {
    QString csv = QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;"
                                 "Верный ответ\r\n");
    for (int row = 0; row < Rows; ++row)
        csv += QStringLiteral("%1;%2;%3;а;б;в;г;%4\r\n")
                   .arg(row % 2 == 0 ? QStringLiteral("Реки") : QStringLiteral("Горы"))
                   .arg(10 * (row / 2 + 1))
                   .arg(QStringLiteral("%1 %2 ").arg(version).arg(row).repeated(400))
                   .arg(row % 4 + 1);
    return csv.toUtf8();
}

QStringList summaryAt(const QString& base) {
    return summaryOf(BaseModel::open(base));
}

// The files below folder that the base in it does not name, but for its list of saved files.
QStringList unnamedFiles(const QString& folder) {
    const QString base = QDir(folder).filePath(QStringLiteral("base.txt"));
    QFile file(base);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no base")};
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QStringList unnamed;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(entries.next());
        if (name != u"base.txt" && !name.endsWith(QStringLiteral("/.zorvandel-saved")) &&
            !lines.contains(name))
            unnamed.append(name);
    }
    return unnamed;
}

} // namespace

class ImportFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fullDiskFailsTheImport_data();
    void fullDiskFailsTheImport();
    void killedImportLeavesAWholeBase_data();
    void killedImportLeavesAWholeBase();

private:
    QTemporaryDir sheets_;
    QString first_;
    QString second_;
    QStringList firstBase_;
    QStringList secondBase_;
    QList<qint64> secondSizes_;
};

void ImportFaultsTest::initTestCase() {
    first_ = writeTestFile(sheets_.filePath(QStringLiteral("first.csv")), quizCsv("first"));
    second_ = writeTestFile(sheets_.filePath(QStringLiteral("second.csv")), quizCsv("second"));
    QCOMPARE(runImportTool({first_, sheets_.filePath(QStringLiteral("a"))}).status, 0);
    QCOMPARE(runImportTool({second_, sheets_.filePath(QStringLiteral("b"))}).status, 0);
    firstBase_ = summaryAt(sheets_.filePath(QStringLiteral("a/base.txt")));
    secondBase_ = summaryAt(sheets_.filePath(QStringLiteral("b/base.txt")));
    QDirIterator files(sheets_.filePath(QStringLiteral("b/base-questions")), QDir::Files);
    while (files.hasNext()) {
        files.next();
        secondSizes_.append(files.fileInfo().size());
    }
    QCOMPARE(secondSizes_.size(), Rows);
}

void ImportFaultsTest::fullDiskFailsTheImport_data() {
    QTest::addColumn<int>("percent"); // of the pages the new question files take
    QTest::newRow("no room") << 0;
    QTest::newRow("room for half the new files") << 50;
    QTest::newRow("room for all but the base file") << 100;
}

void ImportFaultsTest::fullDiskFailsTheImport() {
    // An import with --replace that fills the disk exits 1, names the file and «нет места на
    // диске», and the previous base stays whole.
    QFETCH(int, percent);
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString folder = disk.path() + QStringLiteral("/q");
    QCOMPARE(runImportTool({first_, folder}).status, 0);
    // The new list of the folder's files takes the old one's page once it is in place.
    disk.leaveFree(pagesFor(secondSizes_) * percent / 100 * SmallDisk::Page);
    const QMap<QString, QByteArray> before = snapshot(disk.path());

    const ToolRun run = runImportTool({QStringLiteral("--replace"), second_, folder});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(QStringLiteral("нет места на диске")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Файлы на диске остались прежними.")),
             qPrintable(run.err));
    QCOMPARE(snapshot(disk.path()), before);
    QCOMPARE(runCheckTool({folder + QStringLiteral("/base.txt")}).status, 0);
}

void ImportFaultsTest::killedImportLeavesAWholeBase_data() {
    // Renames: the list of files first, then each question file, then the base file. Removals
    // follow, one per old question file.
    QTest::addColumn<QString>("killAfter");
    QTest::addColumn<bool>("newBase");
    QTest::newRow("the first new file in place") << QStringLiteral("rename 2") << false;
    QTest::newRow("half the new files in place")
        << QStringLiteral("rename %1").arg(1 + Rows / 2) << false;
    QTest::newRow("the base file in place") << QStringLiteral("rename %1").arg(Rows + 2) << true;
    QTest::newRow("old files half removed") << QStringLiteral("unlink %1").arg(Rows / 2) << true;
}

void ImportFaultsTest::killedImportLeavesAWholeBase() {
    // An import killed at any moment leaves the old base or the new one whole, and the next
    // import leaves nothing that no base names.
    QFETCH(QString, killAfter);
    QFETCH(bool, newBase);
    QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("q"));
    const QString base = folder + QStringLiteral("/base.txt");
    QCOMPARE(runImportTool({first_, folder}).status, 0);

    const ToolRun killed =
        runImportTool({QStringLiteral("--replace"), second_, folder},
                      {QStringLiteral("LD_PRELOAD=" ZORVANDEL_KILL_AFTER_LIBRARY),
                       QStringLiteral("ZORVANDEL_KILL_AFTER=") + killAfter,
                       QStringLiteral("ASAN_OPTIONS=%1:verify_asan_link_order=0")
                           .arg(qEnvironmentVariable("ASAN_OPTIONS"))});
    QVERIFY2(killed.killed, qPrintable(killed.out + killed.err));
    const ToolRun check = runCheckTool({base});
    QVERIFY2(check.status == 0, qPrintable(check.out));
    QCOMPARE(summaryAt(base), newBase ? secondBase_ : firstBase_);

    QCOMPARE(runImportTool({QStringLiteral("--replace"), second_, folder}).status, 0);
    QCOMPARE(summaryAt(base), secondBase_);
    QCOMPARE(unnamedFiles(folder), QStringList());
}

QTEST_GUILESS_MAIN(ImportFaultsTest)
#include "tst_import_faults.moc"
