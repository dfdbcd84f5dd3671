#include "RoundTestSupport.h"

#include "base_reading/io/InputFile.h"
#include "game/state/QuestionBase.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/window/QuestionText.h"
#include "question_base/picture/Bitmap.h"
#include "question_base/question/PanelLayout.h"
#include "rtf/document/RtfReader.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString DemoBase = QStringLiteral(ZORVANDEL_SOURCE_DIR "/bases/demo/demo.txt");

void loadDemoBase() {
    Game = GameState();
    Game.BaseFile = DemoBase;
    Game.QuestDir = baseFolderOf(Game.BaseFile);
    LoadQuests(Game.BaseFile);
}

// The size in points at which a fragment's text shows, the document's default font counting for
// text that sets none.
qreal pointSizeOf(const QTextFragment& fragment, const QTextDocument& document) {
    return fragment.charFormat().font().resolve(document.defaultFont()).pointSizeF();
}

// The smallest size of any visible text of the document, in points.
qreal smallestTextSize(const QTextDocument& document) {
    qreal smallest = 1000;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (!it.fragment().text().trimmed().isEmpty())
                smallest = std::min(smallest, pointSizeOf(it.fragment(), document));
    return smallest;
}

} // namespace

class RoundDemoBaseTest : public QObject {
    Q_OBJECT
private slots:
    void everyQuestionIsLargeRtfWithAHeadingAndFourNumberedAnswers();
    void everyQuestionFitsTheTextAreaOfA1024By768Screen();
};

void RoundDemoBaseTest::everyQuestionIsLargeRtfWithAHeadingAndFourNumberedAnswers() {
    // The demo is read from the back of a room: every question is RTF, a heading above the
    // question at 20 points or more and four numbered answers, no text under 18 points.
    loadDemoBase();
    QVERIFY(Game.TopicCount >= 5);
    QVERIFY(Game.CostCount >= 5);
    int pictures = 0;
    QTextEdit edit;
    edit.setFont(QFont(QStringLiteral("Arial"), 8));
    for (int row = 1; row <= Game.TopicCount; ++row) {
        QVERIFY(!Game.Topics[row].isEmpty());
        for (int column = 1; column <= Game.CostCount; ++column) {
            const TQuest& quest = Game.Quests[row][column];
            const QByteArray file = quest.TextFile.toUtf8();
            const char* const name = file.constData();
            QVERIFY2(rtf::isRtf(readFileUpTo(quest.TextFile, 64)), name);
            loadQuestionText(quest.TextFile, edit);
            const QTextDocument& document = *edit.document();
            const QString text = edit.toPlainText();
            QVERIFY2(!text.contains(u'\\') && !text.contains(u'\uFFFD'), name);
            QVERIFY2(document.blockCount() == 6, name);
            const QTextBlock heading = document.begin();
            const QTextBlock question = heading.next();
            QVERIFY2(heading.blockFormat().alignment() & Qt::AlignHCenter, name);
            QVERIFY2(pointSizeOf(question.begin().fragment(), document) >= 20, name);
            QTextBlock answer = question.next();
            for (int option = 1; option <= 4; ++option, answer = answer.next())
                QVERIFY2(answer.text().startsWith(QStringLiteral("%1. ").arg(option)), name);
            QVERIFY2(smallestTextSize(document) >= 18, name);
            QVERIFY(quest.RightAns >= 1 && quest.RightAns <= 4);
            if (!quest.PictureFile.isEmpty()) {
                QVERIFY(!loadBitmap(quest.PictureFile).isNull());
                ++pictures;
            }
        }
    }
    QCOMPARE(pictures, 4);
}

void RoundDemoBaseTest::everyQuestionFitsTheTextAreaOfA1024By768Screen() {
    // On a 1024 x 768 work area every question, laid out at its text area's width, fits the
    // area's height: nothing to scroll, with the question's picture below it or without.
    GameFixture fixture;
    QVERIFY(showForm(fixture));
    // The game start fits the window to the work area again.
    fixture.desktop.area = QRect(0, 0, 1024, 768);
    fixture.chooseAndStart(DemoBase);
    QCOMPARE(fixture.form->frameGeometry().size(), QSize(1024, 768));
    QCOMPARE(fixture.desktop.failures(), QStringList());
    const QSize panel = questionPanelSize(QSize(1024, 768), fixture.form->questionPanel()->x());
    QTextEdit& area = *fixture.form->questionText();
    for (int row = 1; row <= Game.TopicCount; ++row) {
        for (int column = 1; column <= Game.CostCount; ++column) {
            fixture.form->ButtonClick(slotButton(row, column));
            const TQuest& quest = Game.Quests[row][column];
            const QByteArray file = quest.TextFile.toUtf8();
            QCOMPARE(fixture.desktop.failures(), QStringList());
            QCOMPARE(area.width(), questionTextWidth(panel.width()));
            QCOMPARE(area.height(),
                     quest.PictureFile.isEmpty()
                         ? questionTextHeight(panel.height())
                         : questionTextHeightAbovePicture(
                               panel.height(), fixture.form->questionPicture()->height()));
            const QTextDocument& document = *area.document();
            QCOMPARE(document.textWidth(), qreal(area.viewport()->width()));
            QVERIFY2(document.size().height() <= area.viewport()->height(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(quest.TextFile)
                                    .arg(document.size().height())
                                    .arg(area.viewport()->height())));
            QVERIFY2(area.verticalScrollBar()->maximum() == 0, file.constData());
        }
    }
}

QTEST_MAIN(RoundDemoBaseTest)
#include "tst_round_demobase.moc"
