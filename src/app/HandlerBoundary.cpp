/*
 * Runs a handler and reports a std::exception that escapes it in a message box, decoding what() as
 * UTF-8.
 */
#include "app/HandlerBoundary.h"

#include "app/ApplicationTitle.h"
#include "controls/Desktop.h"
#include "io/Errors.h"

#include <exception>

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        desktop().showFailure(applicationTitle(), failureText(QString::fromUtf8(failure.what())));
    }
}
