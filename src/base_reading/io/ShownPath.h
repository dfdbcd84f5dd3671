#pragma once

#include <QString>

// A file's path as every message names it. On Windows it is absolute, with its drive letter and
// backslashes, as Explorer and every other program write it, whatever form the path was given or
// built in. Elsewhere it stays as given: a path the user typed reads best as they typed it.
QString shownPath(const QString& path);
