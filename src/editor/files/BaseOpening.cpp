/*
 * Opens a base on a lasting worker thread while the caller waits in a local event loop, which
 * keeps the window painting. The job is posted to worker_, leaves either a model or an exception
 * in locals of open, and then wakes the caller, which returns the one or rethrows the other.
 */
#include "editor/files/BaseOpening.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTextDocument>

#include <exception>
#include <optional>

namespace {

// Longer than this, and the user is shown that the editor is busy.
constexpr int QuietOpening = 500;

} // namespace

BaseOpener::BaseOpener() {
    thread_.setObjectName(QStringLiteral("base opening"));
    worker_.moveToThread(&thread_);
    thread_.start();
}

BaseOpener::~BaseOpener() {
    // Destroying a QThread that still runs is fatal, so its event loop is ended and waited for.
    thread_.quit();
    thread_.wait();
}

BaseModel BaseOpener::open(const QString& baseFile, QWidget* parent) {
    QProgressDialog progress(
        QStringLiteral("Открывается база «%1»…").arg(QFileInfo(baseFile).fileName()), QString(), 0,
        0, parent);
    progress.setWindowTitle(QStringLiteral("Открытие базы"));
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(QuietOpening);

    std::optional<BaseModel> opened;
    std::exception_ptr failure;
    QThread* const windowThread = QThread::currentThread();
    QEventLoop waiting;
    // Capturing locals by reference works because open stays in waiting.exec until the job has
    // posted its quit.
    QMetaObject::invokeMethod(&worker_, [&] {
        try {
            // Qt lets an object be pushed to another thread only from the thread it lives on, so
            // the texts are moved here, not after the wait.
            BaseModel model = BaseModel::open(baseFile);
            // The texts were made on this thread; the window's thread edits and shows them.
            for (int row = 1; row <= model.topicCount(); ++row)
                for (int column = 1; column <= model.costCount(); ++column)
                    model.question(row, column).text->moveToThread(windowThread);
            opened = std::move(model);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so quit runs inside exec on the window's thread; a direct call made before exec
        // began would have no effect.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*opened);
}
