#pragma once

#include "editor/commands/Slot.h"
#include "question_base/check/BaseCheck.h"
#include "question_base/model/BaseModel.h"

#include <QHash>
#include <QStringList>

// The problems' wordings by the questions they concern: a problem of a whole cost is one of each
// of its cells; one of the whole base or of a topic's name concerns none.
QHash<Slot, QStringList> problemsBySlot(const BaseModel& model, const QList<BaseProblem>& problems);

// The checker's view of a base as it stands in the editor, unsaved changes included: its
// problems (the model's), topics, costs and the state of every question, for the checker's own
// wording and report.
BaseCheck checkOfModel(const BaseModel& model, const QList<BaseProblem>& problems);
