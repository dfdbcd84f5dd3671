// A minimal command-line program on Qt Core that also loads Qt Gui, as a tool that reads
// documents and pictures must: the second yardstick for the tools' own start.
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QImage none;
    QTextStream out(stdout);
    out << "topics\t" << none.width() + 1 << '\n';
    return 0;
}
