#pragma once

#include <QSize>

// The question panel fills the window below its top and right of the board, sized from the
// window's outer size (frame, title and menu bar included).
QSize questionPanelSize(const QSize& windowOuterSize, int panelLeft);

// Inside a panel of height panelHeight: the text area's width, its height with and without a
// picture of pictureHeight, and the picture's top, 20 pixels above the panel's bottom.
int questionTextWidth(int panelWidth);
int questionTextHeight(int panelHeight);
int questionTextHeightAbovePicture(int panelHeight, int pictureHeight);
int questionPictureTop(int panelHeight, int pictureHeight);
