/*
 * Lays a question out at the size the game gives it, then shrinks the finished panel to fit the
 * view. The panel is a real group box placed in a graphics scene, so text wraps and the picture
 * sits in game pixels, and only the view's transform changes with the room. showQuestion and clear
 * fill the panel and size its parts; fit sets the scale, when the viewport is resized or the check
 * box is toggled.
 */
#include "editor/widgets/QuestionPreview.h"

#include "desktop/Desktop.h"
#include "question_base/model/BaseModel.h"
#include "question_base/question/PanelLayout.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Room left around the shrunk panel, so that its frame is not drawn on the view's edge.
constexpr int FitMargin = 4;

} // namespace

QuestionPreview::QuestionPreview(QWidget* parent)
    : QWidget(parent), panel_(new QGroupBox), text_(new QTextEdit(panel_)),
      picture_(new QLabel(panel_)) {
    // The game's window fills the work area, and the panel is sized from the window.
    panel_->resize(questionPanelSize(desktop().workArea().size(), QuestionPanelOrigin.x()));
    panel_->setFont(questionTextFont());
    text_->setReadOnly(true);
    // A bar that is always there keeps the wrapping width the same for short and long texts.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(questionTextFont());
    text_->move(QuestionTextOrigin);
    picture_->hide();

    auto* scene = new QGraphicsScene(this);
    // A scene takes only a widget without a parent, so panel_ is made with none. The proxy
    // returned here owns the panel from now on.
    shownPanel_ = scene->addWidget(panel_);
    view_ = new QGraphicsView(scene, this);
    view_->setAlignment(Qt::AlignCenter);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    // The viewport is watched, not the view, because fit measures the viewport.
    view_->viewport()->installEventFilter(this);

    actualSize_ = new QCheckBox(QStringLiteral("Масштаб 1:1"), this);
    actualSize_->setToolTip(
        QStringLiteral("Показать вопрос в том размере, в каком его покажет игра, с прокруткой"));
    connect(actualSize_, &QCheckBox::toggled, this, [this] { fit(); });
    scaleNote_ = new QLabel(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(actualSize_);
    controls->addWidget(scaleNote_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    clear();
}

QuestionPreview::~QuestionPreview() {
    // The area must not keep the copy it shows past the copy's end.
    text_->setDocument(nullptr);
}

double QuestionPreview::scale() const {
    // fit scales both axes alike, so the horizontal factor is the whole scale: 1 at actual size,
    // 0.5 at half.
    return view_->transform().m11();
}

void QuestionPreview::showQuestion(const BaseQuestion& question, const QString& title) {
    panel_->setTitle(title);
    // Works on a clone, so the font set here does not touch the document being edited. Later edits
    // appear only when this is called again.
    std::unique_ptr<QTextDocument> copy(question.text->clone());
    copy->setDefaultFont(questionTextFont());
    text_->setDocument(copy.get());
    // Assigned after setDocument: this frees the previous copy, which the text area must have left
    // by then.
    shown_ = std::move(copy);

    const int panelHeight = panel_->height();
    const int width = questionTextWidth(panel_->width());
    // Both paths resize the text area, because the question shown before may have had a picture
    // and left it shorter.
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
    panel_->setTitle(QString());
    text_->setDocument(nullptr);
    shown_.reset();
    text_->resize(questionTextWidth(panel_->width()), questionTextHeight(panel_->height()));
    picture_->hide();
}

bool QuestionPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        fit();
    // The event is passed on, not consumed, since the view has to handle its own resize as well.
    return QWidget::eventFilter(watched, event);
}

void QuestionPreview::fit() {
    const QRectF whole = shownPanel_->sceneBoundingRect();
    // Pins the scrolling and centring area to the panel's own rectangle.
    view_->setSceneRect(whole);
    if (actualSize_->isChecked()) {
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view_->resetTransform();
        scaleNote_->clear();
        return;
    }
    // Without scroll bars the room does not change with the scale, so fitting settles at once.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize room = view_->viewport()->size() - QSize(2 * FitMargin, 2 * FitMargin);
    // A viewport of 8 pixels or less on a side leaves no room after the margins. The scale would
    // come out zero or negative, so the last one is kept.
    if (room.isEmpty())
        return;
    // Never enlarged: the game draws it no bigger.
    const double scale =
        std::min({1.0, room.width() / whole.width(), room.height() / whole.height()});
    // The tighter side decides: a panel of 1200 × 900 in a room of 600 × 600 gives 0.5 and about
    // 0.67, so it is drawn at 0.5 and the note says 50 %. At exactly 1 the note is empty.
    view_->setTransform(QTransform::fromScale(scale, scale));
    scaleNote_->setText(scale < 1 ? QStringLiteral("уменьшено до %1 %, чтобы вопрос был виден "
                                                   "целиком")
                                        .arg(std::lround(scale * 100))
                                  : QString());
}
