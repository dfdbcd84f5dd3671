/*
 * Fixed pixel offsets for the question panel; nothing is clamped, so small windows can give
 * negative sizes.
 */
#include "question_base/question/PanelLayout.h"

QFont questionTextFont() {
    return QFont(QStringLiteral("Arial"), 8);
}

QSize questionPanelSize(const QSize& windowOuterSize, int panelLeft) {
    return {windowOuterSize.width() - panelLeft - 30, windowOuterSize.height() - 60};
}

int questionTextWidth(int panelWidth) {
    return panelWidth - 30;
}

int questionTextHeight(int panelHeight) {
    return panelHeight - 50;
}

int questionTextHeightAbovePicture(int panelHeight, int pictureHeight) {
    // At 668 and 300 the text gets 303 pixels, and questionPictureTop() gives 348.
    return panelHeight - pictureHeight - 65;
}

int questionPictureTop(int panelHeight, int pictureHeight) {
    return panelHeight - pictureHeight - 20;
}
