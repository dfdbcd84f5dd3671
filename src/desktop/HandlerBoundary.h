#pragma once

#include <QAction>
#include <QString>

#include <functional>

// The one place where a window's failures are caught: every handler that Qt calls runs through
// here, and a failure ends the handler and is shown on the desktop as a failure captioned as the
// window's boxes are. No exception crosses the event loop. Handlers that call handlers let the
// failure pass to the outermost one.
void runHandler(const QString& caption, const std::function<void()>& handler);

// Connects an action's trigger to a handler that runs through runHandler.
void onTriggered(QAction* action, const QString& caption, const std::function<void()>& handler);
