/*
 * Runs a handler inside a try block; a std::exception ends it early, and its what() text, read as
 * UTF-8, becomes the failure message.
 */
#include "editor/desktop/EditorHandler.h"

#include "base_reading/io/Errors.h"
#include "editor/desktop/EditorDesktop.h"

#include <exception>

void runEditorHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        editorDesktop().showFailure(failureText(QString::fromUtf8(failure.what())));
    }
}

void onTriggered(QAction* action, const std::function<void()>& handler) {
    // The action is also the context object, so the connection and its copy of the handler go when
    // the action is destroyed.
    QObject::connect(action, &QAction::triggered, action, [handler] { runEditorHandler(handler); });
}
