/*
 * Runs a handler and turns a standard exception from it into one failure message; an exception of
 * another type passes through.
 */
#include "ui/window/HandlerBoundary.h"

#include "rules_core/io/Errors.h"
#include "ui/controls/Desktop.h"
#include "ui/window/ApplicationTitle.h"

#include <exception>

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        desktop().showFailure(applicationTitle(), failureText(QString::fromUtf8(failure.what())));
    }
}
