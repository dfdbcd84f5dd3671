#pragma once

#include <QString>

// Where a saved base keeps its files. Each base has a folder of its own beside its base file,
// named after it ("quiz.txt" keeps its questions in "quiz-questions/"), and a save removes only
// files that a save of a base wrote into such a folder, never a file that a base names.

// The name of the folder beside baseFile that holds the question files its saves write.
QString questionFolderName(const QString& baseFile);

// The file in a question folder that lists every file saves wrote there, so that a later save
// can tell its own leftovers from files that others put there.
inline constexpr char SavedFilesList[] = ".zorvandel-saved";

// A name of ASCII letters, digits and hyphens that stands for text, Cyrillic transliterated:
// "Реки России" gives "reki-rossii". At most maxLength characters; empty when nothing of the
// text has an ASCII form.
QString asciiName(const QString& text, int maxLength);

// The name a question's files take before any ending or number that keeps them apart: its
// topic and cost, as a teacher reads them ("reki-10" for «Реки» at 10).
QString questionFileStem(const QString& topic, int cost);

// True for a file name of the form the saves before per-base folders gave question files in
// "questions/": "q" and 16 hexadecimal digits with ".rtf", ".txt" or ".bmp".
bool isContentHashName(const QString& fileName);
