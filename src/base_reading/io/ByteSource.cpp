/*
 * Copies the next bytes from memory and moves the position on; once it reaches the end, calls
 * return 0.
 */
#include "base_reading/io/ByteSource.h"

#include <algorithm>
#include <cstring>

qsizetype MemorySource::readSome(char* buffer, qsizetype capacity) {
    const qsizetype count = std::min(capacity, bytes_.size() - position_);
    if (count > 0)
        std::memcpy(buffer, bytes_.data() + position_, size_t(count));
    position_ += count;
    return count;
}
