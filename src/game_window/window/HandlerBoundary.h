#pragma once

#include <functional>

// The one place where failures are caught: every handler that Qt calls runs through here, and a
// failure ends the handler and is reported in a message box. No exception crosses the event loop.
void runHandler(const std::function<void()>& handler);
