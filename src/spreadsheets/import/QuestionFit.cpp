#include "spreadsheets/import/QuestionFit.h"

#include "question_base/question/PanelLayout.h"
#include "question_base/question/QuestionFile.h"
#include "rtf/write/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

namespace {

// What the text area keeps of its size for itself: its frame on every side and the vertical scroll
// bar it always shows, as wide as the widest a desktop draws (Windows' 17 pixels).
constexpr int FrameWidth = 2;
constexpr int ScrollBarWidth = 17;

// A surface at the design's density, on which a point is always 4/3 of a pixel.
QImage& designSurface() {
    static QImage surface = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        constexpr int DotsPerMeter = 3780; // 96 dots per inch
        image.setDotsPerMeterX(DotsPerMeter);
        image.setDotsPerMeterY(DotsPerMeter);
        return image;
    }();
    return surface;
}

} // namespace

bool fitsQuestionTextArea(const QTextDocument& question, int pictureHeight) {
    const QSize panel = questionPanelSize(CommonWindowSize, QuestionPanelOrigin.x());
    const int areaHeight = pictureHeight > 0
                               ? questionTextHeightAbovePicture(panel.height(), pictureHeight)
                               : questionTextHeight(panel.height());
    const int pageWidth = questionTextWidth(panel.width()) - 2 * FrameWidth - ScrollBarWidth;
    const int pageHeight = areaHeight - 2 * FrameWidth;
    if (pageWidth <= 0 || pageHeight <= 0)
        return false;

    const QuestionContent shown = questionContent(rtf::write(question));
    QTextDocument& document = *shown.document;
    document.setDefaultFont(questionTextFont());
    // Wrapped as the text area wraps: a word longer than a line breaks anywhere.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    document.documentLayout()->setPaintDevice(&designSurface());
    document.setTextWidth(pageWidth);
    return document.size().height() <= pageHeight;
}
