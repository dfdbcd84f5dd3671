/*
 * Builds the phone side of the program over a game fixture's form, so that tests can drive it
 * through real sockets. The room and the join window take their tokens and codes from the same
 * test keys, and the round is built last from the form, room, server and window. The fixture's
 * form must exist first, since the constructor dereferences it.
 */
#pragma once

#include "fakes/GameFixture.h"
#include "game_window/outside/OutsideAnswers.h"
#include "phones/TestKeys.h"
#include "phones/join/JoinWindow.h"
#include "phones/program/PhoneRound.h"
#include "phones/program/TeamPictures.h"
#include "phones/server/PhoneServer.h"
#include "round/RoundTestSupport.h"

#include <QLabel>

#include <memory>

// The phone program's parts on a game fixture's window: the real server on loopback, the join
// window and the round between them.
struct PhoneProgram {
    explicit PhoneProgram(GameFixture& fixture, const phones::TransportLimits& limits = {},
                          const phones::RoomLimits& roomLimits = {}) {
        const auto pictures = phones::loadTeamPictures();
        std::array<QByteArray, TeamCount> pngs;
        std::array<JoinTeam, TeamCount> teams;
        // Teams count from 1 and the arrays from 0, so team 1 fills element 0.
        for (int team = 1; team <= TeamCount; ++team) {
            pngs[team - 1] = pictures[team - 1].png;
            teams[team - 1] = {testKeys().token(team), testKeys().code(team),
                               pictures[team - 1].image};
        }
        room = std::make_unique<phones::PhoneRoom>(testKeys(), testColors(), roomLimits);
        server = std::make_unique<phones::PhoneServer>(*room, pngs, limits);
        // Port 0 lets the system pick a free port, so listening must come before the join window
        // is given server->port().
        server->listen(QHostAddress::LocalHost, 0);
        joinWindow = std::make_unique<JoinWindow>(
            teams, QList{QHostAddress(QHostAddress::LocalHost)}, server->port());
        round = std::make_unique<phones::PhoneRound>(*fixture.form->outsideAnswers(), *room,
                                                     *server, *joinWindow);
    }

    QString status(int team) const {
        return joinWindow->findChild<QWidget*>(QStringLiteral("team%1").arg(team))
            ->findChild<QLabel*>(QStringLiteral("status"))
            ->text();
    }

    // Members are destroyed in reverse order: the round goes before the window, server and room it
    // was built on.
    std::unique_ptr<phones::PhoneRoom> room;
    std::unique_ptr<phones::PhoneServer> server;
    std::unique_ptr<JoinWindow> joinWindow;
    std::unique_ptr<phones::PhoneRound> round;
};

// One topic of three questions of cost 20, right answer 2, in a started game.
inline void startGame(GameFixture& fixture) {
    fixture.chooseAndStart(
        writeBase(fixture, QStringLiteral("base"), {"Тема"}, QList<int>{20, 20, 20}, 2));
}

// Call it once a question is open; TestPhone::answer sends this number along with the answer.
inline int openSerial(const GameFixture& fixture) {
    return fixture.form->outsideAnswers()->openSerial();
}
