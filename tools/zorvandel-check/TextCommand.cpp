#include "TextCommand.h"

#include "io/Errors.h"
#include "io/TextDecoding.h"
#include "rtf/DocumentText.h"
#include "rtf/RtfReader.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTextDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// Reads with POSIX calls so that a failure carries the system's own reason.
std::optional<QByteArray> readFile(const QString& path, int& error) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            ::close(descriptor);
            return std::nullopt;
        }
        bytes.append(buffer, count);
    }
    ::close(descriptor);
    return bytes;
}

QString questionText(const QByteArray& bytes) {
    if (!rtf::isRtf(bytes))
        return decode8Bit(bytes);
    QTextDocument document;
    rtf::read(bytes, document);
    return rtf::documentText(document);
}

} // namespace

int runTextCommand(const QString& path) {
    int error = 0;
    const std::optional<QByteArray> bytes = readFile(path, error);
    if (!bytes) {
        const CannotOpenError failure(QFileInfo(path).absoluteFilePath(),
                                      QString::fromLocal8Bit(std::strerror(error)));
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    QByteArray text = questionText(*bytes).toUtf8();
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
}
