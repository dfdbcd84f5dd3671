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
