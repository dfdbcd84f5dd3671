/*
 * Checks the command line and hands two paths and the replace flag to the import, whose result
 * becomes the exit code.
 */
#include "ImportCommand.h"
#include "OffscreenApplication.h"
#include "Print.h"
#include "Utf8Console.h"

#include <QStringList>

namespace {

int usage() {
    print(stderr,
          QStringLiteral("usage: zorvandel-import [--replace] QUIZ.xlsx|QUIZ.ods|QUIZ.csv FOLDER"));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Questions are sized by laying their text out.
    const auto application = startOffscreenApplication(argc, argv);
    const Utf8Console console;
    // Needs the application object created above; mid(1) drops the program name.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Removing the flag wherever it stands, even repeated, leaves just the paths to count.
    const bool replace = arguments.removeAll(QStringLiteral("--replace")) > 0;
    if (arguments.size() != 2 || arguments[0].startsWith(u'-') || arguments[1].startsWith(u'-'))
        return usage();
    return runImportCommand(arguments[0], arguments[1], replace);
}
