#include "game_window/window/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitleFor(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString applicationTitle() {
    // Every handler is given it; the program's file does not change while it runs.
    static const QString title = applicationTitleFor(QCoreApplication::applicationFilePath());
    return title;
}
