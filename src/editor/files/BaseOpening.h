#pragma once

#include "question_base/model/BaseModel.h"

#include <QObject>
#include <QThread>

class QWidget;

// Opens bases as BaseModel::open does, on a thread of its own while the window keeps painting.
// The thread stays for the next base: what it set up for the first, its fonts among them, makes
// the next one faster.
class BaseOpener {
public:
    BaseOpener();
    ~BaseOpener();

    // When the opening takes longer than half a second, a progress dialog over parent says so.
    // The user's input waits until the base is open.
    BaseModel open(const QString& baseFile, QWidget* parent);

private:
    QThread thread_;
    // Lives on the thread: what it is handed runs there.
    QObject worker_;
};
