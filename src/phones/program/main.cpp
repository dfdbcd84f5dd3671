#include "desktop/HandlerBoundary.h"
#include "desktop/QtRussian.h"
#include "game/board/Teams.h"
#include "game_window/window/ApplicationTitle.h"
#include "game_window/window/TForm1.h"
#include "phones/join/JoinWindow.h"
#include "phones/join/PhoneAddresses.h"
#include "phones/program/PhoneRound.h"
#include "phones/program/TeamPictures.h"
#include "phones/server/PhoneServer.h"

#include <QApplication>
#include <QScreen>

#include <memory>

namespace {

// The phones' side of the program, beside the game's window. Empty when the server could not
// listen: the program then plays as the plain game.
struct Phones {
    std::unique_ptr<phones::PhoneRoom> room;
    std::unique_ptr<phones::PhoneServer> server;
    std::unique_ptr<JoinWindow> joinWindow;
    std::unique_ptr<phones::PhoneRound> round;
};

// A second screen, the projector's as a rule, when there is one; else the game's own, where the
// host moves the join window aside once the phones have joined.
QScreen& screenBeside(const TForm1& window) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != window.screen())
            return *screen;
    return *window.screen();
}

Phones startPhones(TForm1& window) {
    const phones::TeamKeys keys = phones::TeamKeys::generate();
    const auto pictures = phones::loadTeamPictures();
    std::array<QString, TeamCount> colors;
    std::array<QByteArray, TeamCount> pngs;
    std::array<JoinTeam, TeamCount> teams;
    for (int team = 1; team <= TeamCount; ++team) {
        const phones::TeamPicture& picture = pictures[team - 1];
        colors[team - 1] = teamLook(team).color.name();
        pngs[team - 1] = picture.png;
        teams[team - 1] = {keys.token(team), keys.code(team), picture.image};
    }
    Phones started;
    runHandler(applicationTitle(), [&] {
        auto room = std::make_unique<phones::PhoneRoom>(keys, colors);
        auto server = std::make_unique<phones::PhoneServer>(*room, pngs);
        server->listen();
        auto joinWindow = std::make_unique<JoinWindow>(teams, phoneAddresses(), server->port());
        // The game's window alone keeps the program running; closing it closes this one too.
        joinWindow->setAttribute(Qt::WA_QuitOnClose, false);
        started.round = std::make_unique<phones::PhoneRound>(*window.outsideAnswers(), *room,
                                                             *server, *joinWindow);
        started.room = std::move(room);
        started.server = std::move(server);
        started.joinWindow = std::move(joinWindow);
    });
    if (started.joinWindow)
        started.joinWindow->showOn(screenBeside(window));
    return started;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installQtRussian();
    TForm1 window;
    window.show();
    const Phones phones = startPhones(window);
    return application.exec();
}
