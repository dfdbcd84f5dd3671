#pragma once

#include "base/BaseModel.h"

class QWidget;

// Opens a base as BaseModel::open does; when the opening takes longer than half a second, a
// progress dialog over parent says so.
BaseModel openBaseShowingProgress(const QString& baseFile, QWidget* parent);
