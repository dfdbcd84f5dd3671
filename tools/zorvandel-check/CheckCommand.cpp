#include "CheckCommand.h"

#include "question_base/check/BaseCheck.h"

#include <cstdio>

int runCheckCommand(const QString& basePath) {
    const BaseCheck check = checkBase(basePath);
    const QByteArray report = formatReport(check).toUtf8();
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    std::fflush(stdout);
    return check.clean() ? 0 : 1;
}
