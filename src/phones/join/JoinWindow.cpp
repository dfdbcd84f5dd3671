#include "phones/join/JoinWindow.h"

#include "game/board/Teams.h"
#include "phones/join/AddressLabel.h"
#include "phones/join/QrView.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Small enough that a panel a quarter of a 1024-pixel screen wide keeps its heading on one line.
constexpr int PictureSide = 64;
constexpr int HintPointSize = 14;
constexpr int TitlePointSize = 20;
constexpr int AddressPointSize = 20;
constexpr int SmallPointSize = 10;
constexpr int CodePointSize = 28;
constexpr int StatusPointSize = 16;
// Every pixel of margin a narrow panel keeps is one its code cannot grow by.
constexpr int Margin = 8;
constexpr int PanelSpacing = 4;

void setPointSize(QWidget& widget, int pointSize) {
    QFont font = widget.font();
    font.setPointSize(pointSize);
    widget.setFont(font);
}

// A centred text that breaks between its words where its panel is narrow.
QLabel* textLabel(const QString& name, const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setPointSize(*label, pointSize);
    return label;
}

QString statusText(bool connected) {
    return connected ? QStringLiteral("телефон подключён") : QStringLiteral("ждём телефон");
}

} // namespace

QString teamPageAddress(const QHostAddress& host, quint16 port, const QString& token) {
    return QStringLiteral("http://%1:%2/t/%3").arg(host.toString()).arg(port).arg(token);
}

JoinWindow::JoinWindow(const std::array<JoinTeam, TeamCount>& teams,
                       const QList<QHostAddress>& addresses, quint16 port, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Подключение команд"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Margin);
    auto* top = new QHBoxLayout;
    top->addWidget(textLabel(QStringLiteral("hint"),
                             QStringLiteral("Телефоны должны быть в той же сети Wi-Fi, что и "
                                            "этот компьютер"),
                             HintPointSize, this),
                   1);
    // Ticked at every start: nothing of it is kept.
    auto* showQuestions = new QCheckBox(QStringLiteral("Показывать вопрос на телефонах"), this);
    showQuestions->setObjectName(QStringLiteral("showQuestions"));
    showQuestions->setChecked(true);
    QFont font = showQuestions->font();
    font.setPointSize(HintPointSize);
    showQuestions->setFont(font);
    connect(showQuestions, &QCheckBox::toggled, this, &JoinWindow::showQuestionsChanged);
    top->addWidget(showQuestions);
    layout->addLayout(top);
    auto* row = new QHBoxLayout;
    row->setSpacing(Margin);
    layout->addLayout(row, 1);
    // Equal stretches give the panels equal widths, and so codes of one size.
    for (int team = 1; team <= TeamCount; ++team)
        row->addWidget(teamPanel(team, teams.at(std::size_t(team - 1)), addresses, port), 1);
}

QWidget* JoinWindow::teamPanel(int team, const JoinTeam& join, const QList<QHostAddress>& addresses,
                               quint16 port) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("team%1").arg(team));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, teamLook(team).color);
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(PanelSpacing);

    auto* heading = new QHBoxLayout;
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picture"));
    if (!join.picture.isNull())
        picture->setPixmap(QPixmap::fromImage(join.picture.scaled(
            PictureSide, PictureSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
    heading->addWidget(picture);
    heading->addWidget(textLabel(QStringLiteral("title"), QStringLiteral("Команда %1").arg(team),
                                 TitlePointSize, panel),
                       1);
    layout->addLayout(heading);

    const QString address = teamPageAddress(addresses.value(0), port, join.token);
    auto* qr = new QrView(address, panel);
    qr->setObjectName(QStringLiteral("qr"));
    // The code takes what the texts leave, so that it shrinks with the window and stays whole.
    layout->addWidget(qr, 1);
    auto* large = new AddressLabel(address, panel);
    large->setObjectName(QStringLiteral("address"));
    setPointSize(*large, AddressPointSize);
    layout->addWidget(large);
    QStringList others;
    for (qsizetype i = 1; i < addresses.size(); ++i)
        others.append(teamPageAddress(addresses.at(i), port, join.token));
    auto* small =
        textLabel(QStringLiteral("otherAddresses"), others.join(u'\n'), SmallPointSize, panel);
    small->setVisible(!others.isEmpty());
    layout->addWidget(small);
    layout->addWidget(textLabel(QStringLiteral("code"), QStringLiteral("Код: %1").arg(join.code),
                                CodePointSize, panel));
    status_.at(std::size_t(team - 1)) =
        textLabel(QStringLiteral("status"), statusText(false), StatusPointSize, panel);
    layout->addWidget(status_.at(std::size_t(team - 1)));
    return panel;
}

void JoinWindow::showOn(QScreen& screen) {
    area_ = screen.availableGeometry();
    setScreen(&screen);
    // Windows knows a window's frame once the window exists; a window manager on X frames it
    // only once it is shown, and the window is fitted again then.
    create();
    fitInside(windowHandle()->frameMargins());
    show();
}

void JoinWindow::fitInside(const QMargins& frame) {
    fittedFrame_ = frame;
    setGeometry(area_.marginsRemoved(frame));
}

void JoinWindow::refitWhenFramed() {
    // Once only: a frame that changes later (on a move to a screen of another scale, say) must
    // not take the window back from where the host put it.
    if (area_.isNull() || !fittedFrame_.isNull() || !windowHandle() ||
        windowHandle()->frameMargins().isNull())
        return;
    fitInside(windowHandle()->frameMargins());
}

void JoinWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    refitWhenFramed();
}

void JoinWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refitWhenFramed();
}

void JoinWindow::setConnected(int team, bool connected) {
    status_.at(std::size_t(team - 1))->setText(statusText(connected));
}
