#pragma once

class QTextDocument;
class QTextImageFormat;

namespace rtf {

class RtfOutput;

// Writes the document's image for the format as a PNG picture at the size the document shows it.
// An image the document cannot find shows nothing there, so nothing is written.
void writePicture(RtfOutput& output, const QTextDocument& document, const QTextImageFormat& format);

} // namespace rtf
