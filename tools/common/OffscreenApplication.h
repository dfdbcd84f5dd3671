#pragma once

#include <QGuiApplication>

#include <memory>

// The application of a tool that lays text out in Qt's fonts, which needs a QGuiApplication, but
// shows nothing: on the offscreen platform it serves on any machine, with or without a display.
// Starting the platform notes what the environment lacks (no runtime folder outside a desktop
// login, as under ssh or cron), none of which concerns the tool, so that its stderr tells the
// user's problems alone.
inline std::unique_ptr<QGuiApplication> startOffscreenApplication(int& argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return application;
}
