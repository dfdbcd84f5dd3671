#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>

// Where the question panel stands in the window's client area, and the text area and the picture
// in the panel, as the window is designed.
inline constexpr QPoint QuestionPanelOrigin{600, 10};
inline constexpr QPoint QuestionTextOrigin{16, 32};
inline constexpr int QuestionPictureLeft = 16;

// The window, frame and menu included, on the smallest screen a class commonly plays on: as wide
// as a projector of 1280 pixels, as high as a laptop's 768 pixels less a desktop panel. Questions
// made for the game are sized to show whole there.
inline constexpr QSize CommonWindowSize{1280, 728};

// The text area's own font, in which plain text shows.
QFont questionTextFont();

// The question panel fills the window below its top and right of the board, sized from the
// window's outer size (frame, title and menu bar included).
QSize questionPanelSize(const QSize& windowOuterSize, int panelLeft);

// Inside a panel of height panelHeight: the text area's width, its height with and without a
// picture of pictureHeight, and the picture's top, 20 pixels above the panel's bottom.
int questionTextWidth(int panelWidth);
int questionTextHeight(int panelHeight);
int questionTextHeightAbovePicture(int panelHeight, int pictureHeight);
int questionPictureTop(int panelHeight, int pictureHeight);
