#pragma once

#include <QString>
#include <QStringList>

// One run of the real zorvandel-check from the build folder.
struct CheckRun {
    int status;
    QString out;
    QString err;
};

CheckRun runCheckTool(const QStringList& arguments);
