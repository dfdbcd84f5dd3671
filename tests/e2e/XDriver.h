#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QProcess;

#include <functional>

// Drives real programs in a real X server as a user would: the mouse and keyboard come from
// xdotool, what the programs show is read back from screenshots of the screen.

// How long any one wait may take, in milliseconds: long enough for a slow machine that runs
// other work beside the test.
constexpr int DriverTimeout = 30000;

// Runs xdotool and gives its output, trimmed; empty when it failed or did not finish.
QString xdotool(const QStringList& arguments);

// A left click at a point of the screen.
void click(QPoint at);

QImage screenshot();

// Polls until the condition holds; a screenshot of the moment it gave up is kept for the log.
bool waitFor(const std::function<bool()>& condition, const char* what);

// The visible windows of a process, first found first.
QStringList windowsOf(qint64 pid);

// A window's title.
QString windowName(const QString& window);

// Where a window lies on the screen.
QRect geometryOf(const QString& window);

// The program under test: the one named by the environment variable when it is set (the Windows
// build, say), else the one built here.
QString programUnderTest(const char* variable, const QString& built);

// Starts a program as the test's user would. ZORVANDEL_E2E_LAUNCHER starts it through another
// program: Wine, for the Windows build.
void startProgram(QProcess& process, const QString& program);

// A file's path as the program under test takes it typed into its dialog: under Wine, the
// Windows path of Wine's drive for the root (Z:), with backslashes.
QString typedPath(const QString& path);
