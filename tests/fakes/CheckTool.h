#pragma once

#include <QString>
#include <QStringList>

// One run of a command-line tool from the build folder.
struct ToolRun {
    int status;
    QString out;
    QString err;
    bool killed = false; // ended by a signal, not by its own exit
};

// Runs the named program of the build folder with the arguments and waits for it; extra holds
// variables to set in its environment ("NAME=value").
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QStringList& extra = {});

ToolRun runCheckTool(const QStringList& arguments);
ToolRun runImportTool(const QStringList& arguments, const QStringList& extra = {});
ToolRun runExportTool(const QStringList& arguments);
