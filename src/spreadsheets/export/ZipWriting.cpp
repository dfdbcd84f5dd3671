/*
 * Packs entries into a zip archive with minizip and returns its bytes. The archive is made as a
 * file in a temporary folder, closed, and read back whole. Any step that fails ends in a
 * WriteError for the target.
 */
#include "spreadsheets/export/ZipWriting.h"

#include "base_reading/io/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <utility>

namespace {

// Closes the archive on the way out of a failed write, so that its file is let go.
class Archive {
public:
    Archive(const QString& path, const QString& target)
        : target_(target),
          zip_(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE)) {
        if (zip_ == nullptr)
            fail();
    }
    ~Archive() {
        // The result is ignored here, since a destructor must not throw.
        if (zip_ != nullptr)
            zipClose(zip_, nullptr);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    void add(const ZipEntry& entry) {
        zip_fileinfo info{};
        // A fixed date, 1 January 1980, the earliest a zip can hold; the month is counted from 0
        // and stays zero.
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;
        // Method 0 stores the bytes as they are.
        check(zipOpenNewFileInZip(zip_, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr,
                                  0, nullptr, entry.stored ? 0 : Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION));
        check(zipWriteInFileInZip(zip_, entry.bytes.constData(), unsigned(entry.bytes.size())));
        check(zipCloseFileInZip(zip_));
    }

    // Clears the pointer before checking, so that the destructor does not close the archive again
    // after a failure.
    void close() { check(zipClose(std::exchange(zip_, nullptr), nullptr)); }

private:
    void check(int result) const {
        if (result != ZIP_OK)
            fail();
    }
    [[noreturn]] void fail() const {
        throw WriteError(target_, QStringLiteral("архив zip не собран"));
    }

    QString target_;
    zipFile zip_;
};

} // namespace

QByteArray zipArchive(const QList<ZipEntry>& entries, const QString& target) {
    QTemporaryDir folder;
    if (!folder.isValid())
        throw WriteError(target, QStringLiteral("нет места для временных файлов"));
    const QString path = folder.filePath(QStringLiteral("archive.zip"));
    {
        Archive archive(path, target);
        // Entries keep the order of the list, which odsSheet relies on.
        for (const ZipEntry& entry : entries)
            archive.add(entry);
        // Writes the archive's directory, without which the file could not be read as a zip.
        archive.close();
    }
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        throw WriteError(target, QStringLiteral("собранный архив zip не читается"));
    return written.readAll();
}
