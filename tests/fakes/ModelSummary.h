#pragma once

#include "question_base/model/BaseModel.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// A base model as lines a test can compare and read: topics, costs, and per slot its right
// answer, whether it is formatted, its text, its RTF as the writer gives it (a hash), its
// picture's size and pixels (a hash) and what kept it from opening.
QStringList summaryOf(const BaseModel& model);

// One slot as a test writes it down: right answer, plain or rich, text, picture size and what
// kept it from opening.
QString describe(const BaseQuestion& question);

// Topics, costs and every slot as describe() writes it down.
QStringList describeAll(const BaseModel& model);

// A picture file's bytes in the given format ("BMP", "PNG", "JPG", "GIF").
QByteArray imageBytes(const QImage& image, const char* format);

// A picture with a different colour in every pixel, so that a shift or a lost row shows.
QImage patternImage(int width, int height);
