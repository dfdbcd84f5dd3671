#pragma once

#include "rules/base/BaseModel.h"
#include "rules/check/BaseCheck.h"

// The checker's view of a base as it stands in the editor, unsaved changes included: its
// problems (the model's), topics, costs and the state of every question, for the checker's own
// wording and report.
BaseCheck checkOfModel(const BaseModel& model, const QList<BaseProblem>& problems);
