#include "phones/session/CodeAttempts.h"

#include <algorithm>

namespace phones {

bool CodeAttempts::allowed(const QString& address, Clock now) const {
    const auto found = wrong_.constFind(address);
    if (found == wrong_.cend() || found->size() < MaxWrong)
        return true;
    const QList<Clock>& times = *found;
    const Clock last = times.back();
    const Clock firstOfLast = times[times.size() - MaxWrong];
    return last - firstOfLast >= Window || now - last >= Wait;
}

void CodeAttempts::recordWrong(const QString& address, Clock now) {
    forgetOld(now);
    QList<Clock>& times = wrong_[address];
    times.append(now);
    // Only the last MaxWrong tries decide anything.
    if (times.size() > MaxWrong)
        times.remove(0, times.size() - MaxWrong);
}

// An address whose last wrong code is older than both spans can no longer be held back, so its
// record goes, and the table stays as small as the room.
void CodeAttempts::forgetOld(Clock now) {
    const Clock keep = std::max(Window, Wait);
    wrong_.removeIf([&](const auto& entry) { return now - entry.value().back() >= keep; });
}

} // namespace phones
