/*
 * N3Click() disables N3 and shows Button3; the other handlers have empty bodies, so calling them
 * changes nothing.
 */
#include "app/TForm1.h"

#include <QAction>
#include <QPushButton>

// Placeholders until the quiz round lands.
void TForm1::N3Click() {
    N3->setEnabled(false);
    Button3->show();
}
void TForm1::NewQuest() {}
void TForm1::FormPaint(QPainter&) {}
void TForm1::ButtonClick(QuestionButton*) {}
void TForm1::Button2Click() {}
void TForm1::RGAnsCh() {}
void TForm1::Button3Click() {}
