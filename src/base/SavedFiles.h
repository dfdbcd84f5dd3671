#pragma once

#include "base/BaseModel.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// The folder beside the base file that holds the question files of a saved base.
inline constexpr char QuestionFolder[] = "questions";

// The largest picture a saved base holds; larger ones are scaled down to fit.
inline constexpr QSize MaxPictureSize{1280, 1024};

// True when the topic cannot stand on one line of the base file: a line break would split it and
// Ctrl-Z would end the file for the game's reader.
bool breaksBaseFileLine(const QString& topic);

// One question as files: its text file and, when it has a picture, the picture the game finds
// beside it. Names are relative to the base's folder.
struct SavedQuestion {
    QString textName;
    QByteArray text;
    QString pictureName; // empty without a picture
    QByteArray picture;
};

// The files of a question, named from their content: "q" and 16 hexadecimal digits of their
// hash, ".rtf" for formatted text and ".txt" for plain, the picture under the same name with
// ".bmp". Equal questions give equal files, and a changed question never takes the name of the
// file it was saved in before.
SavedQuestion savedQuestion(const BaseQuestion& question);

// True for a file name that a save gives a question file or a picture.
bool isSavedQuestionName(const QString& fileName);

// The picture as a 24-bit Windows bitmap, scaled down to fit MaxPictureSize and with transparent
// parts on white.
QByteArray bitmapBytes(const QImage& picture);

// A question's plain text as the game reads it back: Windows-1251 when it fits, else UTF-8, each
// paragraph ended by CR LF but the last.
QByteArray plainTextBytes(const QTextDocument& document);
