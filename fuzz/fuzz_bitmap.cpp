// Arbitrary bytes as a team or question picture.
#include "rules/io/Bitmap.h"
#include "rules_core/io/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const QImage image = decodeBitmap(QByteArrayView(data, qsizetype(size)));
        (void)image.pixel(0, 0);
    } catch (const InvalidBitmapError&) {
        // Refusing the bytes is the expected outcome for most inputs.
    }
    return 0;
}
