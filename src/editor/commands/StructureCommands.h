#pragma once

#include <QString>
#include <QUndoCommand>

#include <memory>

class EditedBase;

// Undo steps that reshape the grid: topics are rows, costs are columns, and a row or column
// moves and goes with its questions. The caller keeps positions and the game's limits in range.
std::unique_ptr<QUndoCommand> insertTopicStep(EditedBase& base, int row, const QString& name);
std::unique_ptr<QUndoCommand> removeTopicStep(EditedBase& base, int row);
std::unique_ptr<QUndoCommand> renameTopicStep(EditedBase& base, int row, const QString& name);
std::unique_ptr<QUndoCommand> moveTopicStep(EditedBase& base, int from, int to);
std::unique_ptr<QUndoCommand> insertCostStep(EditedBase& base, int column, int value);
std::unique_ptr<QUndoCommand> removeCostStep(EditedBase& base, int column);
std::unique_ptr<QUndoCommand> setCostStep(EditedBase& base, int column, int value);
std::unique_ptr<QUndoCommand> moveCostStep(EditedBase& base, int from, int to);
