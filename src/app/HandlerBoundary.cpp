#include "app/HandlerBoundary.h"

#include "app/ApplicationTitle.h"
#include "controls/Desktop.h"

#include <exception>

QString failureText(const QString& message) {
    if (message.isEmpty() || message.back() <= u'.')
        return message;
    return message + u'.';
}

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        desktop().showFailure(applicationTitle(), failureText(QString::fromUtf8(failure.what())));
    }
}
