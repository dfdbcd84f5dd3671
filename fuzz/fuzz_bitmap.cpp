// Arbitrary bytes as a team or question picture.
#include "base_reading/io/Errors.h"
#include "question_base/picture/Bitmap.h"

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
