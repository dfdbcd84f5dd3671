#pragma once

#include <QAction>

#include <functional>

// The editor's one place where failures are caught: every handler that Qt calls runs through
// here, and a failure ends the handler and is shown in a message box. No exception crosses the
// event loop.
void runEditorHandler(const std::function<void()>& handler);

// Connects an action's trigger to a handler that runs through runEditorHandler.
void onTriggered(QAction* action, const std::function<void()>& handler);
