#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>

// A zip archive in memory, read with minizip: the container of XLSX and ODS. Entries are read
// whole, each held to MaxUnpackedPartSize; the archive to MaxZipEntries.
class ZipArchive {
public:
    // True when the bytes begin as a zip archive does; whether it reads is told by the constructor.
    static bool looksLikeZip(QByteArrayView bytes);

    // Opens the archive and lists its entries; file names the spreadsheet in messages. Fails with
    // a SpreadsheetError when the archive is damaged or holds more entries than the limit. The
    // bytes must outlive the archive.
    ZipArchive(QByteArrayView bytes, QString file);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const QString& file() const { return file_; }
    bool contains(const QString& name) const;

    // The unpacked bytes of an entry. Fails with a SpreadsheetError when the entry is missing,
    // damaged, encrypted or larger than MaxUnpackedPartSize, declared or inflated.
    QByteArray read(const QString& name) const;

private:
    struct Source;
    struct EntryPlace {
        quint64 directoryOffset;
        quint64 number;
    };

    // Closes minizip's handle, also when the constructor fails after opening it.
    struct HandleCloser {
        void operator()(void* handle) const;
    };

    [[noreturn]] void fail(const QString& reason) const;

    std::unique_ptr<Source> source_;
    std::unique_ptr<void, HandleCloser> handle_;
    QString file_;
    QHash<QString, EntryPlace> entries_;
};
