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

// "строка 3, тема 1 «Реки»: …": the problem's place, from the widest part to the narrowest, before
// its text; the text alone when the place is empty.
QString problemAt(const QStringList& place, const QString& text);

// The line of a file or the row of a table, as the author counts them.
QString lineInPlace(int line);
