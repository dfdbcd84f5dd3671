#pragma once

#include "rtf_core/PictureData.h"

#include <QImage>
#include <QSizeF>

namespace rtf {

// A null image for metafiles, damaged data and pictures beyond the bounds.
QImage decodePicture(const Picture& picture);

// The size in pixels at which the picture is shown.
QSizeF displaySize(const Picture& picture, QSize imageSize);

} // namespace rtf
