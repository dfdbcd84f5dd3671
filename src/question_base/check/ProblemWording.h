#pragma once

#include <QString>

#include <optional>

// The words in which the checker and the base model name the same faults, so that an author
// meets one wording in the editor and in the check. Each gives nothing when the value is fine.

std::optional<QString> topicCountProblem(int topicCount);
std::optional<QString> costCountProblem(int costCount);
std::optional<QString> costProblem(int cost);
std::optional<QString> rightAnswerProblem(int rightAnswer);

// A question with neither text nor picture.
QString emptyQuestionProblem();

// A topic whose name has a line break, which the base file cannot hold on one line.
QString topicLineBreakProblem();

// A right answer given in a table's cell that is not one of the four answers. The table names the
// answer by its number, so the words name the number as the author wrote it.
QString rightAnswerCellProblem(int rightAnswer);

// A question's line in the base file that names no file.
QString emptyQuestionNameProblem();

// Blanks around a question's file name, which the picture's name keeps too.
QString questionNameBlanksProblem(const QString& name, const QString& pictureName);

// The game's own failure to load the base, in the words of the failure's text.
QString baseLoadProblem(const QString& failure);

// A base file that opens with a UTF-8 byte order mark.
QString byteOrderMarkProblem();

// A base file that ends before its last question.
QString earlyEndProblem();

// Lines after the last question of a base file.
QString trailingLinesProblem();

// A question file that looks like RTF to a person but not to the game.
QString rtfWithoutHeaderProblem();

// An RTF file whose groups do not balance: cut off or damaged.
QString unbalancedRtfProblem();

// An RTF file with neither text nor picture.
QString emptyRtfProblem();

// A question's name that is a folder.
QString questionFolderProblem(const QString& name);

// A question file that is not there.
QString missingQuestionFileProblem(const QString& name);

// A question file that is there but cannot be read, for the reason given.
QString unreadableQuestionFileProblem(const QString& name, const QString& reason);

// A question file larger than the game shows, of megabytes at most.
QString largeQuestionFileProblem(const QString& name, int megabytes);

// A problem of the text of the question file named.
QString questionTextProblemIn(const QString& name, const QString& problem);

// A question's picture that does not open, for the reason given.
QString pictureOpenProblem(const QString& name, const QString& reason);

// The loader's failure on a base, at the line the checker pinned it to, or without a line.
QString baseLoadFailureAt(const QString& baseFile, int line, const QString& failure);
QString baseLoadFailureIn(const QString& baseFile, const QString& failure);

// A topic the base cannot be saved with, for its line break.
QString topicLineBreakFailure(const QString& topic);

// "строка 3, тема 1 «Реки»: …": the problem's place, from the widest part to the narrowest, before
// its text; the text alone when the place is empty.
QString problemAt(const QStringList& place, const QString& text);

// The line of a file or the row of a table, as the author counts them.
QString lineInPlace(int line);

// A topic by its number and name.
QString topicInPlace(int row, const QString& topic);

// A cost by its column, with its value when the base stored one.
QString costInPlace(int column, std::optional<int> cost);
