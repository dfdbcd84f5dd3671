#pragma once

#include "controls/OpenDialog.h"

#include <QMainWindow>

class ImageBox;
class Label;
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
// defined in the folders of their subsystems; each runs through the handler boundary.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, in design order.
    ImageBox* Image1;
    RadioGroup* RGAns1;
    RadioGroup* RGAns2;
    RadioGroup* RGAns3;
    RadioGroup* RGAns4;
    QPushButton* Button2;
    QGroupBox* GroupBox1;
    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    QPushButton* Button3;
    QTextEdit* RichEditQuest;
    ImageBox* ImageQuest;
    OpenDialog OpenDialog1;
    QMenuBar* MainMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    // The window's drawing surface: its client area.
    Surface* Canvas;

    // Team k's answer group and moves label (k = 1..4).
    RadioGroup* answerGroup(int team) const;
    Label* movesLabel(int team) const;

    void NewQuest();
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
    void buildControls();
    void buildMenu();
    void connectHandlers();

    QMargins fittedFrame_;
    bool fitted_ = false;
};

extern TForm1* Form1;

// Places and sizes the window so that, frame included, it covers the desktop's work area.
void FitWorkArea();
