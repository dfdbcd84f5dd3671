#pragma once

#include "game_window/controls/OpenDialog.h"

#include <QMainWindow>

class ImageBox;
class Label;
class OutsideAnswers;
class QAction;
class QGroupBox;
class QMenuBar;
class QPainter;
class QPushButton;
class QTextEdit;
class QuestionButton;
class RadioGroup;
class Surface;

// The game's one window: the inventory of its controls and its handlers. The handlers are
// defined in files of their own by subsystem; each runs through the handler boundary.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls by their role in the game; tests and the desktop reach them through these.
    // The board, ten cells by ten, that teams press to capture cells.
    ImageBox* board() const { return Image1; }
    // Team k's answer group and moves label (k = 1..4).
    RadioGroup* answerGroup(int team) const;
    Label* movesLabel(int team) const;
    // The status line that names the team to move.
    Label* turnLabel() const { return Label5; }
    // "Принять": takes the teams' answers to the open question.
    QPushButton* acceptButton() const { return Button2; }
    // "Статистика": shows how the teams stand.
    QPushButton* statisticsButton() const { return Button3; }
    // The open question's panel, with its text and picture.
    QGroupBox* questionPanel() const { return GroupBox1; }
    QTextEdit* questionText() const { return RichEditQuest; }
    ImageBox* questionPicture() const { return ImageQuest; }
    // The main menu and its commands: "Выбор вопросов", "Начать игру", "Выход".
    QMenuBar* mainMenu() const { return MainMenu1; }
    QAction* chooseBaseCommand() const { return N1; }
    QAction* startGameCommand() const { return N3; }
    QAction* exitCommand() const { return N2; }
    // The window's drawing surface: its client area.
    Surface* surface() const { return Canvas; }
    // Where answers from outside the window come in and the round can be followed.
    OutsideAnswers* outsideAnswers() const { return outside_; }

    void NewQuest();
    // The status line names the team to move, in its colour.
    void showTurn(int team);
    void FormPaint(QPainter& canvas);
    void ButtonClick(QuestionButton* sender);
    void Button2Click();
    void RGAnsCh();
    void Image1MouseDown(int x, int y);
    void Button3Click();
    void ReCount();
    void GetMyMenu();
    void N1Click();
    void StartPole();
    void N2Click();
    void N3Click();
    void FormCreate();

    // Fits the window again once the window manager has told its frame.
    void refitWhenFramed();

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Controls, in design order, under their design names.
    ImageBox* Image1 = nullptr;
    RadioGroup* RGAns1 = nullptr;
    RadioGroup* RGAns2 = nullptr;
    RadioGroup* RGAns3 = nullptr;
    RadioGroup* RGAns4 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    QPushButton* Button3 = nullptr;
    QTextEdit* RichEditQuest = nullptr;
    ImageBox* ImageQuest = nullptr;
    OpenDialog OpenDialog1;
    QMenuBar* MainMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    // The window's drawing surface: its client area.
    Surface* Canvas = nullptr;

    void buildControls();
    void buildMenu();
    void connectHandlers();

    OutsideAnswers* outside_ = nullptr;
    QMargins fittedFrame_;
    bool fitted_ = false;
};

extern TForm1* Form1;

// Places and sizes the window so that, frame included, it covers the desktop's work area.
void FitWorkArea();
