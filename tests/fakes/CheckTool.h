#pragma once

#include <QString>
#include <QStringList>

// One run of a command-line tool from the build folder.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

// Runs the named program of the build folder with the arguments and waits for it.
ToolRun runTool(const QString& program, const QStringList& arguments);

ToolRun runCheckTool(const QStringList& arguments);
ToolRun runImportTool(const QStringList& arguments);
