/*
 * Hands the path straight to BaseModel::open and returns its result.
 */
#include "editor/BaseOpening.h"

BaseModel openBaseShowingProgress(const QString& baseFile, QWidget*) {
    return BaseModel::open(baseFile);
}
