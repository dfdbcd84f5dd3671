/*
 * Spreads the writes over several threads, the calling one among them. Each thread takes its next
 * file from a shared atomic counter, and one mutex guards both the list of placed paths and the
 * first failure.
 */
#include "question_base/model/FileWriting.h"

#include "base_reading/io/Errors.h"
#include "question_base/model/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Enough writes in flight to keep the disk's queue full; writing is waiting, not computing.
constexpr int MaxWriters = 16;

} // namespace

void writeFiles(const QList<std::pair<QString, QByteArray>>& files, QStringList& placed) {
    std::atomic<qsizetype> next = 0;
    std::mutex lock;
    std::optional<WriteError> failure;
    const auto writeNext = [&] {
        for (qsizetype k = next++; k < files.size(); k = next++) {
            const auto& [path, bytes] = files[k];
            try {
                writeFileDurably(path, bytes);
                const std::lock_guard guard(lock);
                placed.append(path);
            } catch (const WriteError& error) {
                const std::lock_guard guard(lock);
                if (!failure)
                    failure = error;
                // Moves the counter to the end so that no thread takes another file. Writes
                // already under way still finish and are recorded.
                next = files.size();
            }
        }
    };
    // The calling thread is one of the writers: three files start two threads, and an empty list
    // starts none.
    const qsizetype writers = std::min<qsizetype>(MaxWriters, files.size());
    {
        // The threads join when this block ends, so failure can then be read without the lock.
        std::vector<std::jthread> threads;
        for (qsizetype w = 1; w < writers; ++w)
            threads.emplace_back(writeNext);
        writeNext();
    }
    if (failure)
        throw *failure;
}
