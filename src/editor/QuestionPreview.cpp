#include "editor/QuestionPreview.h"

#include "base/BaseModel.h"
#include "editor/EditorDesktop.h"
#include "round/PanelLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>

QuestionPreview::QuestionPreview(QWidget* parent)
    : QScrollArea(parent), panel_(new QGroupBox(QStringLiteral("Вопрос №1"))),
      text_(new QTextEdit(panel_)), picture_(new QLabel(panel_)) {
    // The game's window fills the work area, and the panel is sized from the window.
    panel_->resize(questionPanelSize(editorDesktop().workArea().size(), QuestionPanelOrigin.x()));
    panel_->setFont(questionTextFont());
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(questionTextFont());
    text_->move(QuestionTextOrigin);
    picture_->hide();
    setWidget(panel_);
    clear();
}

QuestionPreview::~QuestionPreview() {
    // The area must not keep the copy it shows past the copy's end.
    text_->setDocument(nullptr);
}

void QuestionPreview::showQuestion(const BaseQuestion& question) {
    std::unique_ptr<QTextDocument> copy(question.text->clone());
    copy->setDefaultFont(questionTextFont());
    text_->setDocument(copy.get());
    shown_ = std::move(copy);

    const int panelHeight = panel_->height();
    const int width = questionTextWidth(panel_->width());
    if (question.picture.isNull()) {
        picture_->hide();
        text_->resize(width, questionTextHeight(panelHeight));
        return;
    }
    // Drawn one to one, cut off at the panel's edge as in the game.
    picture_->setPixmap(QPixmap::fromImage(question.picture));
    picture_->resize(question.picture.size());
    picture_->move(QuestionPictureLeft, questionPictureTop(panelHeight, question.picture.height()));
    picture_->show();
    text_->resize(width, questionTextHeightAbovePicture(panelHeight, question.picture.height()));
}

void QuestionPreview::clear() {
    text_->setDocument(nullptr);
    shown_.reset();
    text_->resize(questionTextWidth(panel_->width()), questionTextHeight(panel_->height()));
    picture_->hide();
}
