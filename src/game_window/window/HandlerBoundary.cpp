/*
 * Runs a handler and turns a std::exception from it into a failure box under the program's title,
 * reading what() as UTF-8.
 */
#include "game_window/window/HandlerBoundary.h"

#include "base_reading/io/Errors.h"
#include "game_window/controls/Desktop.h"
#include "game_window/window/ApplicationTitle.h"

#include <exception>

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        desktop().showFailure(applicationTitle(), failureText(QString::fromUtf8(failure.what())));
    }
}
