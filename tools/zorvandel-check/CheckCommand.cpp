/*
 * Turns one check of a base into a printed report and an exit status.
 */
#include "CheckCommand.h"
#include "Print.h"

#include "question_base/check/BaseCheck.h"

int runCheckCommand(const QString& basePath) {
    const BaseCheck check = checkBase(basePath);
    writeText(stdout, formatReport(check));
    return check.clean() ? 0 : 1;
}
