#pragma once

#include "game/state/GameState.h"

#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QScreen;

// One team's ways in for this run.
struct JoinTeam {
    // In the QR code's address: scanning it joins the team at once.
    QString token;
    // Typed on the page at the bare address.
    QString code;
    // The team's picture, as the game shows it.
    QImage picture;
};

// The address of a team's page: http://<host>:<port>/t/<token>.
QString teamPageAddress(const QHostAddress& host, quint16 port, const QString& token);

// «Подключение команд»: a window for the projector beside the game's, with the host's choice
// whether the phones show the open question (a tick box named showQuestions), and one panel per
// team in
// the team's colour, side by side in a row, which leaves the codes most room on a wide, short
// screen: its picture, the QR code of its page at the first address (QrView, named qr), that
// address in large type (AddressLabel, named address), the page's address at each other address
// of the machine in small type, the team's code, and whether its phone is connected. The panels
// are named team1..team4.
class JoinWindow : public QWidget {
    Q_OBJECT
public:
    // addresses: the machine's, the one phones most likely reach first (orderPhoneAddresses);
    // at least one.
    JoinWindow(const std::array<JoinTeam, TeamCount>& teams, const QList<QHostAddress>& addresses,
               quint16 port, QWidget* parent = nullptr);

    // Shows the window over the whole free area of screen, its frame included: the most room
    // the codes can have there. The host may move and resize it from there.
    void showOn(QScreen& screen);

public slots:
    // team: 1..TeamCount.
    void setConnected(int team, bool connected);

signals:
    // The host ticked or unticked «Показывать вопрос на телефонах».
    void showQuestionsChanged(bool show);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* teamPanel(int team, const JoinTeam& join, const QList<QHostAddress>& addresses,
                       quint16 port);
    void fitInside(const QMargins& frame);
    void refitWhenFramed();

    std::array<QLabel*, TeamCount> status_{};
    // The free area the window was shown over, and the frame its size allowed for (none while no
    // window manager has framed it).
    QRect area_;
    QMargins fittedFrame_;
};
