// The least a Qt command-line program does: start a core application and print a line. The
// yardstick for the tools' own start.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    out << "topics\t1\n";
    return 0;
}
