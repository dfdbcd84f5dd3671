#include "phones/protocol/PhoneMessage.h"

#include <cstddef>
#include <cstdint>

// A phone's frame is whatever a pupil's browser sends: the parser must refuse any of it safely.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    phones::parsePhoneMessage(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
