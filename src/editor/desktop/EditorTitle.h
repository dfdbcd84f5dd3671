#pragma once

#include <QString>

// The editor's name, as its windows, questions and message boxes are captioned.
QString editorTitle();
