#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ZipEntry {
    QString name;
    QByteArray bytes;
    // Stored as it is rather than compressed: the first entry of an OpenDocument file, its
    // mimetype, must be, so that a reader finds the type at a fixed place.
    bool stored = false;
};

// A zip archive of the entries, in their order, each dated 1980-01-01 so that the same entries
// always give the same bytes. An archive that cannot be made fails with a WriteError for target,
// the file it was meant for.
QByteArray zipArchive(const QList<ZipEntry>& entries, const QString& target);
