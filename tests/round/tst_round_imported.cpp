#include "RoundTestSupport.h"

#include "question_base/question/PanelLayout.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTextEdit>

class RoundImportedTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetGameState(); }
    void importedQuestionsShowWhole_data();
    void importedQuestionsShowWhole();
};

void RoundImportedTest::importedQuestionsShowWhole_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("pictureHeight");
    const QString words = QStringLiteral("слово ").repeated(100).trimmed();
    QTest::newRow("short") << QStringLiteral("Короткий вопрос?") << 0;
    QTest::newRow("a hundred words") << words << 0;
    QTest::newRow("forty words above a picture") << QStringLiteral("слово ").repeated(40) << 200;
    QTest::newRow("a line of one long word") << QStringLiteral("ш").repeated(300) << 0;
}

void RoundImportedTest::importedQuestionsShowWhole() {
    // A question sized by the import shows whole in the game's text area, without scrolling,
    // when the window has the size it was sized for.
    QFETCH(QString, question);
    QFETCH(int, pictureHeight);
    GameFixture fixture;
    fixture.desktop.area = QRect(QPoint(0, 0), CommonWindowSize);
    QString header = QStringLiteral("Тема;Стоимость;Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Верный");
    QString row = QStringLiteral("Т;1;%1;Дунай;Волга;Днепр;Рейн;2").arg(question);
    if (pictureHeight > 0) {
        QImage picture(400, pictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(fixture.programDir.filePath(QStringLiteral("picture.png"))));
        header += QStringLiteral(";Картинка");
        row += QStringLiteral(";picture.png");
    }
    SpreadsheetImport import =
        importSpreadsheet((header + u'\n' + row + u'\n').toUtf8(), fixture.programDir.path());
    QCOMPARE(import.problems.size(), 0);
    QCOMPARE(import.warnings.size(), 0);
    const QString base = fixture.programDir.filePath(QStringLiteral("imported/base.txt"));
    import.base.save(base);

    fixture.form->show();
    fixture.chooseAndStart(base);
    QTest::mouseClick(slotButton(1, 1), Qt::LeftButton);
    QCOMPARE(fixture.desktop.failures(), QStringList());
    const QTextEdit& text = *fixture.form->questionText();
    QVERIFY(text.isVisible());
    // Laid out as painting would; the scroll bars follow the layout's size.
    text.document()->documentLayout()->documentSize();
    QCOMPARE(text.verticalScrollBar()->maximum(), 0);
    QCOMPARE(text.horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(RoundImportedTest)
#include "tst_round_imported.moc"
