/*
 * Keeps the one pointer that decides which desktop callers get; while it is null they get the Qt
 * one, built on the first call of desktop().
 */
#include "desktop/Desktop.h"

#include "desktop/QtDesktop.h"

#include <utility>

namespace {

Desktop* installed = nullptr;

} // namespace

Desktop& desktop() {
    static QtDesktop real;
    return installed ? *installed : real;
}

Desktop* installDesktop(Desktop* replacement) {
    return std::exchange(installed, replacement);
}
