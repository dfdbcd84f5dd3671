#pragma once

#include "game/state/GameState.h"

#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;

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

// «Подключение команд»: a window for the projector beside the game's, with one panel per team in
// the team's colour: its picture, the QR code of its page at the first address, that address in
// large type, the page's address at each other address of the machine in small type, the team's
// code, and whether its phone is connected. The panels are named team1..team4.
class JoinWindow : public QWidget {
    Q_OBJECT
public:
    // addresses: the machine's, the one phones most likely reach first (orderPhoneAddresses);
    // at least one.
    JoinWindow(const std::array<JoinTeam, TeamCount>& teams, const QList<QHostAddress>& addresses,
               quint16 port, QWidget* parent = nullptr);

public slots:
    // team: 1..TeamCount.
    void setConnected(int team, bool connected);

private:
    QWidget* teamPanel(int team, const JoinTeam& join, const QList<QHostAddress>& addresses,
                       quint16 port);

    std::array<QLabel*, TeamCount> status_{};
};
