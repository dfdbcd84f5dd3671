#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// What keeps a question text from showing as its author wrote it, in words for the author; nothing
// when it will show. The bytes are those of a question file that could be read.
std::optional<QString> questionTextProblem(QByteArrayView bytes);

// What keeps a question's text file from being opened when its question is; nothing when it
// opens. path is the file the loader found for the question, name what the base calls it.
std::optional<QString> questionFileProblem(const QString& path, const QString& name);

// What keeps a question's picture from showing; nothing when it is a valid bitmap.
std::optional<QString> pictureProblem(const QString& path, const QString& name);
