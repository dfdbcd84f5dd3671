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
    std::unique_ptr<phones::PhoneServer> server;
    std::unique_ptr<JoinWindow> joinWindow;
    std::unique_ptr<phones::PhoneRound> round;
};

// On a second screen, the projector's as a rule, when there is one; the host moves it otherwise.
void placeBeside(JoinWindow& joinWindow, const TForm1& window) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == window.screen())
            continue;
        joinWindow.move(screen->availableGeometry().center() - joinWindow.rect().center());
        return;
    }
}

Phones startPhones(TForm1& window) {
    const phones::TeamKeys keys = phones::TeamKeys::generate();
    const auto pictures = phones::loadTeamPictures();
    std::array<phones::TeamLook, phones::TeamCount> looks;
    std::array<JoinTeam, phones::TeamCount> teams;
    for (int team = 1; team <= phones::TeamCount; ++team) {
        const phones::TeamPicture& picture = pictures[team - 1];
        looks[team - 1] = {teamLook(team).color.name(), picture.png};
        teams[team - 1] = {keys.token(team), keys.code(team), picture.image};
    }
    Phones started;
    runHandler(applicationTitle(), [&] {
        auto server = std::make_unique<phones::PhoneServer>(keys, looks);
        server->listen();
        auto joinWindow = std::make_unique<JoinWindow>(teams, phoneAddresses(), server->port());
        // The game's window alone keeps the program running; closing it closes this one too.
        joinWindow->setAttribute(Qt::WA_QuitOnClose, false);
        started.round =
            std::make_unique<phones::PhoneRound>(*window.outsideAnswers(), *server, *joinWindow);
        started.server = std::move(server);
        started.joinWindow = std::move(joinWindow);
    });
    if (started.joinWindow) {
        started.joinWindow->adjustSize();
        placeBeside(*started.joinWindow, window);
        started.joinWindow->show();
    }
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
