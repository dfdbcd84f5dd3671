/*
 * Opens a zip archive held in memory and unpacks its parts by name. The constructor gives minizip
 * a set of callbacks over the bytes, then lists the central directory once into a map from name to
 * position, which contains and read use to find a part without a scan. The bytes are viewed, not
 * copied, so they must outlive the archive. Reading moves the one shared minizip handle, so each
 * read has to finish before another begins.
 */
#include "spreadsheets/import/ZipArchive.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/SheetLimits.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <utility>

// minizip reads through a table of file functions; these serve it the bytes already in memory, so
// that the archive is read once from the disk and fuzzed without one.
struct ZipArchive::Source {
    QByteArrayView bytes;
    // Never past the end of the bytes: read and seek both keep this, and the subtraction in read
    // relies on it.
    quint64 position = 0;

    // The stream minizip gets back is the Source itself, passed in as opaque. ZipArchive owns it,
    // so close has nothing to free.
    static voidpf open(voidpf opaque, const void*, int) { return opaque; }

    static uLong read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto& source = *static_cast<Source*>(stream);
        const quint64 left = quint64(source.bytes.size()) - source.position;
        // A request past the end is cut to what is left, and minizip sees the short count as the
        // end of the data.
        const uLong count = uLong(std::min<quint64>(size, left));
        std::memcpy(buffer, source.bytes.data() + source.position, count);
        source.position += count;
        return count;
    }

    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }

    static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Source*>(stream)->position; }

    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& source = *static_cast<Source*>(stream);
        const quint64 size = quint64(source.bytes.size());
        quint64 base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = source.position;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = size;
        // Compared without adding, as base + offset could wrap around. With 100 bytes and a base
        // of 60, an offset of 50 is refused because 60 > 50, while 40 is accepted and lands
        // exactly at the end.
        if (offset > size || base > size - offset)
            return -1;
        source.position = base + offset;
        return 0;
    }

    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf) { return 0; }
};

bool ZipArchive::looksLikeZip(QByteArrayView bytes) {
    // An archive begins with its first entry's local header; one without entries holds no
    // spreadsheet.
    return bytes.startsWith("PK\x03\x04");
}

ZipArchive::ZipArchive(QByteArrayView bytes, QString file)
    : source_(std::make_unique<Source>()), file_(std::move(file)) {
    source_->bytes = bytes;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &Source::open;
    functions.zread_file = &Source::read;
    functions.zwrite_file = &Source::write;
    functions.ztell64_file = &Source::tell;
    functions.zseek64_file = &Source::seek;
    functions.zclose_file = &Source::close;
    functions.zerror_file = &Source::error;
    // The Source is on the heap, so this pointer stays valid for as long as source_ holds it.
    functions.opaque = source_.get();
    handle_.reset(unzOpen2_64(nullptr, &functions));
    if (!handle_)
        fail(QStringLiteral("архив ZIP повреждён: его оглавление не читается"));
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(handle_.get(), &global) != UNZ_OK)
        fail(QStringLiteral("архив ZIP повреждён: его оглавление не читается"));
    const QString tooMany =
        QStringLiteral("в архиве больше %1 файлов — это не таблица").arg(MaxZipEntries);
    if (global.number_entry > quint64(MaxZipEntries))
        fail(tooMany);
    // The count in the end record may lie; the entries are counted as they are listed.
    for (int status = unzGoToFirstFile(handle_.get()); status == UNZ_OK;
         status = unzGoToNextFile(handle_.get())) {
        // Tested before each insertion, so the map cannot grow past the limit.
        if (entries_.size() >= MaxZipEntries)
            fail(tooMany);
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(handle_.get(), &info, name, sizeof name, nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            fail(QStringLiteral("архив ZIP повреждён: его оглавление не читается"));
        unz64_file_pos place{};
        unzGetFilePos64(handle_.get(), &place);
        // minizip leaves out the terminating zero when a name fills the buffer, so the length is
        // bounded by the buffer's size. If two entries share a name, the later one replaces the
        // earlier.
        entries_.insert(QString::fromUtf8(name, qsizetype(strnlen(name, sizeof name))),
                        {place.pos_in_zip_directory, place.num_of_file});
    }
}

// Defined here because destroying source_ needs the complete Source type.
ZipArchive::~ZipArchive() = default;

void ZipArchive::HandleCloser::operator()(void* handle) const {
    unzClose(handle);
}

void ZipArchive::fail(const QString& reason) const {
    throw SpreadsheetError(file_, reason);
}

bool ZipArchive::contains(const QString& name) const {
    return entries_.contains(name);
}

// Unpacks one part whole. The declared size is checked first, and the real size again as the data
// comes out.
QByteArray ZipArchive::read(const QString& name) const {
    const auto entry = entries_.constFind(name);
    if (entry == entries_.cend())
        fail(QStringLiteral("в архиве нет части «%1»").arg(name));
    const QString damaged = QStringLiteral("часть «%1» архива повреждена").arg(name);
    const QString tooLarge = QStringLiteral("часть «%1» больше %2 МБ в распакованном виде — это "
                                            "не таблица вопросов")
                                 .arg(name)
                                 .arg(MaxUnpackedPartSize / (1024 * 1024));
    unz64_file_pos place{entry->directoryOffset, entry->number};
    unz_file_info64 info{};
    if (unzGoToFilePos64(handle_.get(), &place) != UNZ_OK ||
        unzGetCurrentFileInfo64(handle_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        fail(damaged);
    // Bit 0 of the general-purpose flags marks an encrypted entry.
    if (info.flag & 1)
        fail(QStringLiteral("таблица защищена паролем: сохраните её без пароля"));
    if (info.uncompressed_size > quint64(MaxUnpackedPartSize))
        fail(tooLarge);
    if (unzOpenCurrentFile(handle_.get()) != UNZ_OK)
        fail(damaged);
    QByteArray bytes;
    // Must follow the check of the declared size, since it allocates as much as the entry claims.
    bytes.reserve(qsizetype(info.uncompressed_size));
    char buffer[64 * 1024];
    int count = 0;
    // Zero ends the data and a negative count is an error; both leave the loop, and the count is
    // examined after the entry is closed.
    while ((count = unzReadCurrentFile(handle_.get(), buffer, sizeof buffer)) > 0) {
        if (bytes.size() + count > MaxUnpackedPartSize) {
            // Closed before the exception, so that the handle is not left with an open entry.
            unzCloseCurrentFile(handle_.get());
            fail(tooLarge);
        }
        bytes.append(buffer, count);
    }
    // Closing checks the entry's checksum once it has been read to its end.
    if (unzCloseCurrentFile(handle_.get()) != UNZ_OK || count < 0)
        fail(damaged);
    return bytes;
}
