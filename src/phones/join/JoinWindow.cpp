#include "phones/join/JoinWindow.h"

#include "game/board/Teams.h"
#include "phones/join/QrImage.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Large enough to scan from the back of a classroom off a projector.
constexpr int QrSide = 240;
constexpr int PictureSide = 84;
constexpr int AddressPointSize = 20;
constexpr int CodePointSize = 28;
constexpr int SmallPointSize = 10;

QLabel* textLabel(const QString& name, const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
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
    // The window takes the height its wrapped addresses need at its width, which a size taken
    // once, before the wrap, does not give: the panels would overlap their codes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* hint = textLabel(QStringLiteral("hint"),
                           QStringLiteral("Телефоны должны быть в той же сети Wi-Fi, что и этот "
                                          "компьютер"),
                           14, this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Two by two, each team's panel on the side where its corner of the board lies.
    for (int team = 1; team <= TeamCount; ++team)
        grid->addWidget(teamPanel(team, teams.at(std::size_t(team - 1)), addresses, port),
                        (team - 1) / 2, (team - 1) % 2);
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

    auto* heading = new QHBoxLayout;
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picture"));
    if (!join.picture.isNull())
        picture->setPixmap(QPixmap::fromImage(join.picture.scaled(
            PictureSide, PictureSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
    heading->addWidget(picture);
    heading->addWidget(
        textLabel(QStringLiteral("title"), QStringLiteral("Команда %1").arg(team), 24, panel), 1);
    layout->addLayout(heading);

    const QString address = teamPageAddress(addresses.value(0), port, join.token);
    auto* qr = new QLabel(panel);
    qr->setObjectName(QStringLiteral("qr"));
    qr->setAlignment(Qt::AlignCenter);
    qr->setPixmap(QPixmap::fromImage(qrImage(address, QrSide)));
    // A cut code cannot be scanned: the layout must never take the code's height for the
    // lines an address wraps into.
    qr->setMinimumSize(qr->pixmap().size());
    layout->addWidget(qr);
    auto* large = textLabel(QStringLiteral("address"), address, AddressPointSize, panel);
    large->setWordWrap(true);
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
        textLabel(QStringLiteral("status"), statusText(false), 16, panel);
    layout->addWidget(status_.at(std::size_t(team - 1)));
    return panel;
}

void JoinWindow::setConnected(int team, bool connected) {
    status_.at(std::size_t(team - 1))->setText(statusText(connected));
}
