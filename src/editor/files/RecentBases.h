#pragma once

#include <QStringList>

// The bases opened or saved last, newest first, kept in the editor's settings.
class RecentBases {
public:
    static constexpr int Kept = 10;

    QStringList list() const;
    // Puts path first; the oldest beyond Kept are forgotten.
    void add(const QString& path);
    void remove(const QString& path);
};
