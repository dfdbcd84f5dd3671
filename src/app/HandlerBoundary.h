#pragma once

#include <QString>

#include <functional>

// The one place where failures are caught: every handler that Qt calls runs through here, and a
// failure ends the handler and is reported in a message box. No exception crosses the event loop.
void runHandler(const std::function<void()>& handler);

// The text of a failure report: the message with a full stop added unless it is empty or its last
// character is a full stop or ordered before one.
QString failureText(const QString& message);
