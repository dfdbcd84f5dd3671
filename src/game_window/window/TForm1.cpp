/*
 * Builds the main window and ties its controls to the handlers. The constructor sets the font and
 * palette first, as child widgets inherit them, then makes the controls, the menu and the
 * connections, and calls FormCreate when all of these exist. Board presses, answer choices, button
 * clicks and repaints run through runHandler, and menu commands through onTriggered. answerGroup
 * and movesLabel turn a team number into its control, which lets the handlers loop over the teams.
 */
#include "game_window/window/TForm1.h"

#include "desktop/HandlerBoundary.h"
#include "game/board/Teams.h"
#include "game_window/controls/ImageBox.h"
#include "game_window/controls/Label.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/outside/OutsideAnswers.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/Surface.h"
#include "question_base/question/PanelLayout.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

// The current window, set by the constructor and cleared by the destructor. The game start and the
// question display read its frame size through it.
TForm1* Form1 = nullptr;

namespace {

// The moves labels' own font: large and bold in the team's colour.
QFont movesFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(30);
    font.setBold(true);
    return font;
}

Label* movesLabelAt(const QString& caption, int left, int top, const QColor& color,
                    QWidget* parent) {
    auto* label = new Label(caption, parent);
    label->setFont(movesFont());
    label->setFontColor(color);
    label->move(left, top);
    label->setCaption(caption);
    // Stays hidden until Button2Click has moves to show; NewQuest hides it again.
    label->hide();
    return label;
}

// The desktop's menu font, with every attribute its own, so that a change of the window's font
// never reaches the bar.
QFont desktopMenuFont() {
    QFont font = QApplication::font("QMenuBar");
    // Qt fills an attribute that is not marked as set from the parent's font, which StartPole
    // raises to 15 points.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

RadioGroup* answerGroupAt(const QString& caption, int left, int top, QWidget* parent) {
    auto* group = new RadioGroup(caption, parent);
    group->setGeometry(left, top, 57, 129);
    // Items to start with; ButtonClick clears them and appends the same four again once a question
    // has loaded.
    for (const char* item : {"1", "2", "3", "4"})
        group->appendItem(QString::fromLatin1(item));
    group->hide();
    return group;
}

QPushButton* buttonAt(const QString& caption, int left, int top, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, 177, 41);
    button->hide();
    return button;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    setWindowTitle(QStringLiteral("Зорвандел"));
    // CustomizeWindowHint switches off the default title bar hints, so only those listed apply:
    // the window can be minimized and closed but has no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette colors = palette();
    // Surface inherits this palette, so its background and the backing of its text both take the
    // button colour.
    colors.setColor(QPalette::Window, colors.color(QPalette::Button));
    setPalette(colors);

    buildControls();
    buildMenu();
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1() {
    // The pointer is cleared only if it still means this window, so destroying an older window
    // leaves a newer one's pointer alone.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildControls() {
    Canvas = new Surface(this);
    // Copied by hand here, because the constructor set the font before Canvas existed and
    // changeEvent could not pass it on.
    Canvas->canvasFont = font();
    setCentralWidget(Canvas);

    // Images and labels first, so that the groups and buttons lie above them.
    Image1 = new ImageBox(Canvas);
    Image1->setGeometry(72, 16, 441, 441);
    // Presses matter only while teams have moves to spend, so Button2Click enables the board.
    Image1->setEnabled(false);

    Label1 = movesLabelAt(QStringLiteral("Label1"), 24, 168, teamLook(1).color, Canvas);
    Label2 = movesLabelAt(QStringLiteral("Label2"), 520, 168, teamLook(2).color, Canvas);
    Label3 = movesLabelAt(QStringLiteral("Label3"), 24, 280, teamLook(3).color, Canvas);
    Label4 = movesLabelAt(QStringLiteral("Label4"), 520, 280, teamLook(4).color, Canvas);
    // Starts empty and visible. Later it names the team whose turn it is, or asks for the next
    // question between rounds.
    Label5 = new Label(QString(), Canvas);
    Label5->move(8, 472);

    RGAns1 = answerGroupAt(QStringLiteral("1"), 8, 10, Canvas);
    RGAns2 = answerGroupAt(QStringLiteral("2"), 520, 10, Canvas);
    RGAns3 = answerGroupAt(QStringLiteral("3"), 8, 328, Canvas);
    RGAns4 = answerGroupAt(QStringLiteral("4"), 520, 328, Canvas);

    Button2 = buttonAt(QStringLiteral("Принять"), 160, 472, Canvas);
    // RGAnsCh enables it when no team's answer is missing, and Button2Click disables it again.
    Button2->setEnabled(false);

    GroupBox1 = new QGroupBox(QStringLiteral("Вопрос"), Canvas);
    // Only the position lasts: ButtonClick sizes the panel anew for each question from the
    // window's frame.
    GroupBox1->setGeometry(QRect(QuestionPanelOrigin, QSize(665, 951)));
    GroupBox1->hide();

    // The picture and the text are children of the panel, so their positions count from its corner
    // and they appear and vanish with it.
    ImageQuest = new ImageBox(GroupBox1);
    ImageQuest->setGeometry(QuestionPictureLeft, 664, 633, 273);
    ImageQuest->setAutoSize(true);

    RichEditQuest = new QTextEdit(GroupBox1);
    RichEditQuest->setGeometry(QRect(QuestionTextOrigin, QSize(633, 617)));
    RichEditQuest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // loadQuestionText reads this font back from the area as the default font of each question's
    // document.
    RichEditQuest->setFont(questionTextFont());
    RichEditQuest->setPlainText(QStringLiteral("RichEditQuest"));

    Button3 = buttonAt(QStringLiteral("Статистика"), 336, 472, Canvas);

    // Each call links just two widgets, so the second of one call has to be the first of the next
    // for the chain to hold.
    setTabOrder(RGAns1, RGAns2);
    setTabOrder(RGAns2, RGAns3);
    setTabOrder(RGAns3, RGAns4);
    setTabOrder(RGAns4, Button2);
    setTabOrder(Button2, RichEditQuest);
    setTabOrder(RichEditQuest, Button3);

    // Made after the groups, because it keeps their pointers, team 1 at position 0. It calls
    // RGAnsCh after an answer is taken, so an answer from outside can be the one that enables
    // Button2.
    outside_ = new OutsideAnswers(
        {RGAns1, RGAns2, RGAns3, RGAns4}, [this] { RGAnsCh(); }, this);
}

void TForm1::buildMenu() {
    MainMenu1 = menuBar();
    // The system draws the bar: its captions, its height and so the client area stay the same
    // when the game start enlarges the window's font.
    MainMenu1->setFont(desktopMenuFont());
    N1 = MainMenu1->addAction(QStringLiteral("Выбор вопросов"));
    N3 = MainMenu1->addAction(QStringLiteral("Начать игру"));
    N2 = MainMenu1->addAction(QStringLiteral("Выход"));
    // N1Click enables it, and N3Click disables it again as a game starts, so another start needs
    // another visit to N1.
    N3->setEnabled(false);
}

void TForm1::connectHandlers() {
    onTriggered(N1, applicationTitle(), [this] { N1Click(); });
    onTriggered(N3, applicationTitle(), [this] { N3Click(); });
    onTriggered(N2, applicationTitle(), [this] { N2Click(); });
    connect(Image1, &ImageBox::pressed, this, [this](int x, int y) {
        runHandler(applicationTitle(), [this, x, y] { Image1MouseDown(x, y); });
    });
    // team is captured by value, so each connection keeps its own number after the loop has moved
    // on.
    for (int team = 1; team <= TeamCount; ++team)
        connect(answerGroup(team), &RadioGroup::clicked, this, [this, team] {
            runHandler(applicationTitle(), [this, team] {
                // The hidden answer goes before the check. The click has already selected an item,
                // so the team still counts as having answered.
                outside_->chosenByHand(team);
                RGAnsCh();
            });
        });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runHandler(applicationTitle(), [this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { runHandler(applicationTitle(), [this] { Button3Click(); }); });
    // Called from within Canvas's paint event, so the painter must not be kept after FormPaint
    // returns.
    Canvas->onPaint = [this](QPainter& painter) {
        runHandler(applicationTitle(), [this, &painter] { FormPaint(painter); });
    };
}

RadioGroup* TForm1::answerGroup(int team) const {
    // Team 1 is at position 0, so team 3 gives RGAns3. team must be 1..4, as nothing here checks
    // the range.
    RadioGroup* const groups[] = {RGAns1, RGAns2, RGAns3, RGAns4};
    return groups[team - 1];
}

Label* TForm1::movesLabel(int team) const {
    // The order must match answerGroup's, so that a team's moves appear on its own label.
    Label* const labels[] = {Label1, Label2, Label3, Label4};
    return labels[team - 1];
}

void TForm1::changeEvent(QEvent* event) {
    // Passes the window's font on to the topic names: after StartPole sets 15 points, FormPaint
    // writes them in that size. Canvas is null for the font change in the constructor, hence the
    // check.
    if (event->type() == QEvent::FontChange && Canvas)
        Canvas->canvasFont = font();
    // The base class still has to see the event, since only the copy for Canvas is handled here.
    QMainWindow::changeEvent(event);
}
