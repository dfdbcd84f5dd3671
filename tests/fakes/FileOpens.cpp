#include "fakes/FileOpens.h"

#include <QFile>

#include <array>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

FileOpens::FileOpens(const QString& file) {
    descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ >= 0)
        // The system merges an event into the unread one before it when the two are the same:
        // reads and closes are watched too, so that an open is told apart from the one before
        // it once anything was read or closed between them.
        watch_ = inotify_add_watch(descriptor_, QFile::encodeName(file).constData(),
                                   IN_OPEN | IN_ACCESS | IN_CLOSE);
}

FileOpens::~FileOpens() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

int FileOpens::count() {
    // The system queues an event as the file is opened, so every open made before this call
    // is waiting to be read.
    int opens = 0;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t size = read(descriptor_, buffer.data(), buffer.size());
        if (size <= 0)
            return opens;
        for (ssize_t at = 0; at < size;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            if (event.mask & IN_OPEN)
                ++opens;
            at += ssize_t(sizeof event) + event.len;
        }
    }
}
