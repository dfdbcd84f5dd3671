/*
 * Runs handlers inside a try block and shows what they throw, if derived from std::exception, as a
 * failure box on the desktop in use.
 */
#include "desktop/HandlerBoundary.h"

#include "base_reading/io/Errors.h"
#include "desktop/Desktop.h"

#include <exception>

void runHandler(const QString& caption, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        desktop().showFailure(caption, failureText(QString::fromUtf8(failure.what())));
    }
}

void onTriggered(QAction* action, const QString& caption, const std::function<void()>& handler) {
    // The lambda holds copies of caption and handler, since it runs long after this call returns.
    // With the action as context, the connection ends with it.
    QObject::connect(action, &QAction::triggered, action,
                     [caption, handler] { runHandler(caption, handler); });
}
