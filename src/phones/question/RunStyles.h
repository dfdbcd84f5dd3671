#pragma once

#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace phones {

// What a phone is shown of a run of text's format.
struct RunStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // "#rrggbb", or empty for the page's own colour.
    QString colour;
    // In percent of the body text's size, within SmallestFontPercent..LargestFontPercent.
    int fontPercent = 100;

    bool operator==(const RunStyle&) const = default;
};

// The run styles of one document. Sizes are relative to the size that most of its text has, the
// body text, which the phone shows at the page's own size: a question set in 20 pt for the
// projector reads on a phone as one set in 12 pt does.
class RunStyles {
public:
    explicit RunStyles(const QTextDocument& document);

    RunStyle of(const QTextCharFormat& format) const;

private:
    // 0 when the format's size is not known in points.
    double pointSize(const QTextCharFormat& format) const;

    double defaultPointSize_;
    double bodyPointSize_ = 0;
};

} // namespace phones
