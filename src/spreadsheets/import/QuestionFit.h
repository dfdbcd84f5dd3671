#pragma once

class QTextDocument;

// Whether the question shows whole, without scrolling, in the game's text area in a window of
// CommonWindowSize, above a picture pictureHeight pixels high (0 for none): the document as the
// game reads it back from the RTF a saved base holds, laid out at the design's 96 DPI whatever
// the screen, so that every program that asks gets the same answer.
bool fitsQuestionTextArea(const QTextDocument& question, int pictureHeight);
