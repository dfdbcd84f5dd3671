/*
 * Writes files whole, one alone or many on several threads. The workers share a counter that hands
 * out the next file and a slot for the first failure, which is thrown to the caller after they
 * have all joined.
 */
#include "base/FileWriting.h"

#include "io/Errors.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Enough writes in flight to keep the disk's queue full; writing is waiting, not computing.
constexpr int MaxWriters = 16;

// The size is compared first, which spares reading a file of another length. A missing file has
// size 0 like empty bytes, but then fails to open and so is still written.
bool holdsBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw WriteError(path, file.errorString());
}

void writeAllUnlessSame(const QList<std::pair<QString, QByteArray>>& files) {
    std::atomic<qsizetype> next = 0;
    std::mutex failureLock;
    std::optional<WriteError> failure;
    const auto writeNext = [&] {
        for (qsizetype k = next++; k < files.size(); k = next++) {
            const auto& [path, bytes] = files[k];
            try {
                if (!holdsBytes(path, bytes))
                    writeWhole(path, bytes);
            } catch (const WriteError& error) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = error;
                // Moves the counter past the last file, so the workers take no new one; writes
                // already under way finish.
                next = files.size();
            }
        }
    };
    const qsizetype writers = std::min<qsizetype>(MaxWriters, files.size());
    {
        // The calling thread writes too, so 3 files start 2 threads. The block's end joins them,
        // which lets failure be read below without the lock.
        std::vector<std::jthread> threads;
        for (qsizetype w = 1; w < writers; ++w)
            threads.emplace_back(writeNext);
        writeNext();
    }
    if (failure)
        throw *failure;
}
