#include "fakes/CheckTool.h"
#include "fakes/ModelSummary.h"
#include "fakes/SheetReading.h"
#include "fakes/TestFiles.h"
#include "question_base/model/BaseModel.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString DemoBase = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt");

// Has LibreOffice convert source into the folder with the filter; the converted file's path, or
// an empty string.
QString convertedByLibreOffice(const QString& office, const BaseFolder& folder,
                               const QString& source, const QString& filter,
                               const QString& suffix) {
    // A profile of its own, so that a LibreOffice running elsewhere does not take the job.
    QProcess convert;
    convert.start(
        office,
        {QStringLiteral("-env:UserInstallation=file://") + folder.path(QStringLiteral("profile")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
         QStringLiteral("--outdir"), folder.path(QStringLiteral("converted")), source});
    if (!convert.waitForFinished(180000))
        return QString();
    const QString converted = folder.path(QStringLiteral("converted/") +
                                          QFileInfo(source).completeBaseName() + u'.' + suffix);
    return QFile::exists(converted) ? converted : QString();
}

QString libreOffice() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

} // namespace

class ExportLibreOfficeTest : public QObject {
    Q_OBJECT
private slots:
    void libreOfficeReadsTheSheetAsWritten_data();
    void libreOfficeReadsTheSheetAsWritten();
    void libreOfficeKeepsTheRightAnswerRule_data();
    void libreOfficeKeepsTheRightAnswerRule();
};

void ExportLibreOfficeTest::libreOfficeReadsTheSheetAsWritten_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("ods") << "ods";
}

void ExportLibreOfficeTest::libreOfficeReadsTheSheetAsWritten() {
    // LibreOffice opens the demo base's exported workbook and saves it as CSV, which imports to
    // the same topics, costs, right answers, texts and pictures.
    QFETCH(QString, suffix);
    const QString office = libreOffice();
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/install-deps --office installs it");
    BaseFolder folder;
    const QString sheet = folder.path(QStringLiteral("demo.") + suffix);
    QCOMPARE(runExportTool({DemoBase, sheet}).status, 0);
    const QString csv = convertedByLibreOffice(
        office, folder, sheet, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"),
        QStringLiteral("csv"));
    QVERIFY(!csv.isEmpty());
    // The pictures stand beside the sheet, where its picture column finds them.
    QVERIFY(QFile::rename(csv, folder.path(QStringLiteral("demo.csv"))));

    const ToolRun imported = runImportTool(
        {folder.path(QStringLiteral("demo.csv")), folder.path(QStringLiteral("back"))});
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    QCOMPARE(sheetSummaryOf(BaseModel::open(folder.path(QStringLiteral("back/base.txt")))),
             sheetSummaryOf(BaseModel::open(DemoBase)));
}

void ExportLibreOfficeTest::libreOfficeKeepsTheRightAnswerRule_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("rule");
    QTest::newRow("xlsx saved as ods")
        << "xlsx"
        << "ods"
        << "ods"
        << "content.xml"
        << QStringList{"of:cell-content-is-whole-number() and cell-content-is-between(1,4)",
                       "table:base-cell-address=\"Вопросы.H2\""};
    QTest::newRow("ods saved as xlsx")
        << "ods"
        << "xlsx"
        << "xlsx:Calc Office Open XML"
        << "xl/worksheets/sheet1.xml"
        << QStringList{"type=\"whole\"", "<formula1>1</formula1><formula2>4</formula2>",
                       "sqref=\"H2:H"};
}

void ExportLibreOfficeTest::libreOfficeKeepsTheRightAnswerRule() {
    // LibreOffice understands the template's rule for the right answer: it keeps it as a whole
    // number from 1 to 4 when it saves the template in the other format.
    QFETCH(QString, written);
    QFETCH(QString, saved);
    QFETCH(QString, filter);
    QFETCH(QString, entry);
    QFETCH(QStringList, rule);
    const QString office = libreOffice();
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/install-deps --office installs it");
    BaseFolder folder;
    const QString sheet = folder.path(QStringLiteral("template.") + written);
    QCOMPARE(runExportTool({QStringLiteral("--template"), sheet}).status, 0);
    const QString converted = convertedByLibreOffice(office, folder, sheet, filter, saved);
    QVERIFY(!converted.isEmpty());
    const QString xml = QString::fromUtf8(zipEntry(converted, entry));
    for (const QString& part : rule)
        QVERIFY2(xml.contains(part), qPrintable(part));
}

QTEST_MAIN(ExportLibreOfficeTest)
#include "tst_export_libreoffice.moc"
