#pragma once

#include "editor/commands/Slot.h"
#include "question_base/model/BaseModel.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

class EditedBase;

// The question grid as the game lays it out: a row per topic headed by its name, a column per
// cost headed by its value, and per question its state: filled, empty, or with a problem, whose
// wording is the cell's tooltip.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class State { Filled, Empty, Problem };

    explicit GridModel(EditedBase& base, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The slot a cell stands for, and the cell of a slot: rows and columns count from 1 in the
    // base and from 0 in the grid. A header's section stands for a whole row (a topic) or column
    // (a cost), with the other coordinate 0.
    static Slot slotAt(const QModelIndex& index);
    static Slot slotAt(Qt::Orientation orientation, int section);
    QModelIndex indexOf(Slot slot) const;

    State stateOf(Slot slot) const;
    QStringList problemsOf(Slot slot) const;

    // The base's problems as they now stand; every cell shows them at once.
    void setProblems(const QList<BaseProblem>& problems);
    // Around a change of the grid's shape: topics or costs added, removed, renamed or moved, or
    // another base.
    void beginReshape();
    void endReshape();
    void questionChanged(Slot slot);

private:
    EditedBase& base_;
    // By slot; a problem of a whole column (a cost) is listed on each of its cells.
    QHash<Slot, QStringList> problems_;
};
