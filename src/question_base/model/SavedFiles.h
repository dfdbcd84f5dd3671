#pragma once

#include "question_base/model/BaseModel.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// The largest picture a saved base holds; larger ones are scaled down to fit.
inline constexpr QSize MaxPictureSize{1280, 1024};

// True when the topic cannot stand on one line of the base file: a line break would split it and
// Ctrl-Z would end the file for the game's reader.
bool breaksBaseFileLine(const QString& topic);

// One question as the bytes of its files: its text and, when it has one, the picture the game
// finds beside it.
struct SavedQuestion {
    QByteArray text;
    bool rich = false;  // RTF, saved as ".rtf"; plain text is saved as ".txt"
    QByteArray picture; // empty without a picture

    QString textEnding() const;
    bool operator==(const SavedQuestion&) const = default;
};

// The files of a question: formatted text as RTF, plain text as plain text unless the game would
// read it otherwise, and the picture as a bitmap.
SavedQuestion savedQuestion(const BaseQuestion& question);

// The size a picture of this size is saved at: scaled down, keeping its shape, to fit
// MaxPictureSize.
QSize savedPictureSize(QSize size);

// A picture as the game shows it, opaque: what was transparent lies on white.
QImage opaquePicture(const QImage& picture);

// The picture as a 24-bit Windows bitmap, scaled down to fit MaxPictureSize and with transparent
// parts on white.
QByteArray bitmapBytes(const QImage& picture);

// A question's plain text as the game reads it back: Windows-1251 when it fits, else UTF-8, each
// paragraph ended by CR LF but the last.
QByteArray plainTextBytes(const QTextDocument& document);
