/*
 * Starts the editor: it names the application, installs the Russian texts and the desktop, reads
 * the command line, then opens one window on the base given, if any. The command line is checked
 * in full before the window is built, so a bad one ends the process without showing it.
 */
#include "desktop/QtDesktop.h"
#include "desktop/QtRussian.h"
#include "editor/window/EditorWindow.h"

#include <QApplication>
#include <QCommandLineParser>

#include <chrono>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zorvandel"));
    QApplication::setApplicationName(QStringLiteral("zorvandel-editor"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVANDEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.zorvandel.Zorvandel.Editor"));

    installQtRussian();
    // The editor's boxes stand over its window, wide enough for their lines.
    QtDesktop realDesktop(QtDesktop::Boxes::OverTheWindow);
    // Declared before the window and therefore destroyed after it, so the pointer stays good for
    // as long as the window lives.
    installDesktop(&realDesktop);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Редактор базы вопросов игры Зорвандел. Открывает BASE, если она дана."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("BASE"), QStringLiteral("База вопросов (.txt)."),
                                 QStringLiteral("[BASE]"));
    const QCommandLineOption recoveryInterval(
        QStringLiteral("recovery-interval-ms"),
        QStringLiteral("Через сколько миллисекунд после правки записывать копию несохранённой "
                       "работы (по умолчанию 30000)."),
        QStringLiteral("ms"));
    parser.addOption(recoveryInterval);
    // Exits by itself for help, version or an unknown option.
    parser.process(application);

    EditorOptions options;
    if (parser.isSet(recoveryInterval)) {
        bool valid = false;
        const int interval = parser.value(recoveryInterval).toInt(&valid);
        // showHelp does not return: "abc" or -5 ends the process with code 2, while 0 is accepted.
        if (!valid || interval < 0)
            parser.showHelp(2);
        options.recoveryInterval = std::chrono::milliseconds(interval);
    }
    const QStringList bases = parser.positionalArguments();
    if (bases.size() > 1)
        parser.showHelp(2);

    EditorWindow window(options);
    window.show();
    // With no BASE, value(0) gives an empty string instead of reading past the list.
    window.start(bases.value(0));
    return application.exec();
}
