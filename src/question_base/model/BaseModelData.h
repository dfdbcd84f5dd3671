#pragma once

#include "question_base/model/BaseModel.h"

// What a model holds; shared by the files that open, edit and save it.
struct BaseModel::Data {
    QString baseFile;
    QStringList topics;
    QList<int> costs;
    // [row - 1][column - 1]
    QList<QList<BaseQuestion>> questions;
};
