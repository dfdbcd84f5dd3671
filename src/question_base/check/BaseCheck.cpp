/*
 * Loads a question base under a tracer and turns what went wrong, or would go wrong in play, into
 * a list of problems and a grid of slot states. checkBase runs the loader first, then the checks
 * of counts, names and files, which read values from the base and their lines from the trace. A
 * failed load does not end the check: what was read before the stop is still examined. Topics,
 * costs and questions count from 1 in the loaded base, but from 0 in the lists of the result. The
 * report functions work on that result alone.
 */
#include "question_base/check/BaseCheck.h"

#include "base_reading/io/Errors.h"
#include "base_reading/io/TextDecoding.h"
#include "base_reading/reading/BaseContents.h"
#include "base_reading/reading/BaseLoader.h"
#include "base_reading/trace/BaseTrace.h"
#include "question_base/check/ProblemPlace.h"
#include "question_base/check/ProblemWording.h"
#include "question_base/check/QuestionFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

bool hasByteOrderMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF");
}

// A value the loader stored: read on a line before the one its load stopped on.
bool stored(int line, const BaseTrace& trace) {
    return line > 0 && (trace.failureLine == 0 || line < trace.failureLine);
}

bool hasOuterBlanks(const QString& name) {
    return !name.isEmpty() && (name.front().isSpace() || name.back().isSpace());
}

void checkCounts(const BaseContents& base, const BaseTrace& trace, QList<Problem>& problems) {
    if (stored(trace.topicCountLine, trace))
        if (const std::optional<QString> problem = topicCountProblem(base.topicCount))
            problems.append({trace.topicCountLine, 0, 0, *problem});
    if (stored(trace.costCountLine, trace))
        if (const std::optional<QString> problem = costCountProblem(base.costCount))
            problems.append({trace.costCountLine, 0, 0, *problem});
    // A cost's problem has row 0 and its column from 1, so gridStates later marks the whole
    // column: a bad third cost gives (0, 3).
    for (std::size_t c = 0; c < trace.costLines.size(); ++c)
        if (stored(trace.costLines[c], trace))
            if (const std::optional<QString> problem = costProblem(trace.costs[c]))
                problems.append({trace.costLines[c], 0, int(c) + 1, *problem});
}

// What is wrong with the name itself, which a blank line or a stray space makes.
void checkName(const BaseTrace::Question& question, QList<Problem>& problems) {
    const QString name = decode8Bit(question.name);
    const auto add = [&](const QString& text) {
        problems.append({question.nameLine, question.row, question.column, text});
    };
    // The two faults exclude each other: a name of blanks alone is not empty, so it is reported
    // for its blanks.
    if (name.isEmpty())
        add(emptyQuestionNameProblem());
    else if (hasOuterBlanks(name))
        add(questionNameBlanksProblem(name, pictureNameFor(name)));
}

// Appends the problems of one question that was read, all with its row and column. File problems
// point at the name's line, because the file is found through the name; a wrong answer number
// points at its own line.
void checkQuestion(const BaseContents& base, const BaseTrace::Question& question,
                   QList<Problem>& problems) {
    const BaseEntry& entry = base.questions[question.row][question.column];
    const QString name = decode8Bit(question.name);
    const auto add = [&](int line, const QString& text) {
        problems.append({line, question.row, question.column, text});
    };
    checkName(question, problems);
    // An empty name has already been reported by checkName, so no second problem about its file is
    // added.
    if (!name.isEmpty())
        if (const std::optional<QString> problem = questionFileProblem(entry.textFile, name))
            add(question.nameLine, *problem);
    // An empty picture path means there is nothing to open, and a question without a picture is no
    // problem.
    if (!entry.pictureFile.isEmpty())
        if (const std::optional<QString> problem =
                pictureProblem(entry.pictureFile, pictureNameFor(name)))
            add(question.nameLine, *problem);
    if (const std::optional<QString> problem = rightAnswerProblem(entry.rightAnswer))
        add(question.answerLine, *problem);
}

QList<QList<SlotState>> gridStates(const BaseContents& base, const BaseTrace& trace,
                                   const QList<Problem>& problems) {
    // The counts come from the file and may be negative or too large, so they are clamped before
    // they size the grid. A topic count of -1 gives no rows.
    const int rows = std::clamp(base.topicCount, 0, MaxTopics);
    const int columns = std::clamp(base.costCount, 0, MaxCosts);
    QList<QList<SlotState>> grid(rows, QList<SlotState>(columns, SlotState::NotRead));
    // Each slot starts as NotRead, and the questions in the trace become Fine. Those after the
    // place where a load stopped keep NotRead.
    for (const BaseTrace::Question& question : trace.questions)
        grid[question.row - 1][question.column - 1] = SlotState::Fine;
    // The question the load stopped on need not be in the trace's list, so it is marked whatever
    // its state was.
    if (trace.failureRow > 0)
        grid[trace.failureRow - 1][trace.failureColumn - 1] = SlotState::Faulty;
    // Only Fine slots change here. A bad cost concerns its whole column, but the questions in it
    // that were not read must still show as such.
    for (const Problem& problem : problems)
        for (const auto& [r, c] : questionsConcerned(problem.row, problem.column, rows, columns))
            if (grid[r - 1][c - 1] == SlotState::Fine)
                grid[r - 1][c - 1] = SlotState::Faulty;
    return grid;
}

} // namespace

BaseCheck checkBase(const QString& path) {
    const QString baseFile = QFileInfo(path).absoluteFilePath();
    // A base of the check's own, read as the game reads it; too large for the stack.
    const auto base = std::make_unique<BaseContents>();

    QByteArray bytes;
    QFile file(baseFile);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        bytes = file.readAll();
    BaseTracer tracer(bytes);
    // Held by reference and read again after the load, when the tracer has followed the loader
    // through the file.
    const BaseTrace& trace = tracer.trace();

    BaseCheck check;
    QList<Problem>& problems = check.problems;
    try {
        loadBase(baseFile, baseFolderOf(baseFile), *base, &tracer);
    } catch (const std::exception& failure) {
        // The tracer must hear of the failure before its line, row and column are taken from the
        // trace.
        tracer.failed();
        problems.append({trace.failureLine, trace.failureRow, trace.failureColumn,
                         baseLoadProblem(failureText(QString::fromUtf8(failure.what())))});
    }
    // Without the bytes there are no lines to examine, so the result has an empty grid and
    // formatReport leaves out the table.
    if (!opened)
        return check;
    if (hasByteOrderMark(bytes))
        problems.append({1, 0, 0, byteOrderMarkProblem()});
    checkCounts(*base, trace, problems);
    for (const BaseTrace::Question& question : trace.questions)
        checkQuestion(*base, question, problems);
    // The answer after a blank name line meets the real name: say why the load stopped there.
    if (trace.failureRow > 0 && trace.lastName.row == trace.failureRow &&
        trace.lastName.column == trace.failureColumn)
        checkName(trace.lastName, problems);
    if (trace.endsEarly)
        problems.append({trace.endLine, 0, 0, earlyEndProblem()});
    if (trace.trailingLine > 0)
        problems.append({trace.trailingLine, 0, 0, trailingLinesProblem()});
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });

    for (int r = 1; r <= std::clamp(base->topicCount, 0, MaxTopics); ++r)
        check.topics.append(base->topics[r]);
    check.costs = QList<int>(trace.costs.begin(), trace.costs.end());
    // Built after the last problem is added, since a problem added later would leave its slot
    // marked Fine.
    check.grid = gridStates(*base, trace, problems);
    return check;
}

// Collects the parts of the place that apply, from line to topic to cost, and lets problemAt join
// them with the text.
QString describeProblem(const Problem& problem, const BaseCheck& check) {
    QStringList place;
    if (problem.line > 0)
        place.append(lineInPlace(problem.line));
    // A row past the topics has no name to show, so it is left out instead of being looked up.
    if (problem.row > 0 && problem.row <= check.topics.size())
        place.append(topicInPlace(problem.row, check.topics[problem.row - 1]));
    // A column without a stored cost is still named by its number, only without the value in
    // brackets.
    if (problem.column > 0)
        place.append(
            costInPlace(problem.column, problem.column <= check.costs.size()
                                            ? std::optional(check.costs[problem.column - 1])
                                            : std::nullopt));
    return problemAt(place, problem.text);
}

QString formatReport(const BaseCheck& check) {
    QString report;
    for (const Problem& problem : check.problems)
        report += describeProblem(problem, check) + u'\n';

    // With no rows, or with rows that have no columns, there is no table to draw.
    if (!check.grid.isEmpty() && !check.grid.front().isEmpty()) {
        if (!report.isEmpty())
            report += u'\n';
        report += QStringLiteral("Вопросы по темам и стоимостям (+ в порядке, ! есть замечания, "
                                 "? не прочитан):\n");
        constexpr int CellWidth = 6;
        const QString rowLabel = QStringLiteral("тема %1");
        // The last row has the longest number, so its label sets the width. With 12 topics the
        // labels take 7 characters, and "тема 3" gets one space more.
        const int labelWidth = int(rowLabel.arg(check.grid.size()).size());
        QString header = QString(labelWidth, u' ');
        for (int c = 1; c <= int(check.grid.front().size()); ++c)
            header += QString::number(check.costs.value(c - 1)).rightJustified(CellWidth);
        report += header + u'\n';
        for (int r = 1; r <= int(check.grid.size()); ++r) {
            QString line = rowLabel.arg(r).leftJustified(labelWidth);
            for (const SlotState state : check.grid[r - 1]) {
                const QChar mark = state == SlotState::Fine     ? u'+'
                                   : state == SlotState::Faulty ? u'!'
                                                                : u'?';
                line += QString(mark).rightJustified(CellWidth);
            }
            report += line + QStringLiteral("   ") + check.topics.value(r - 1) + u'\n';
        }
        report += u'\n';
    }

    report +=
        check.clean()
            ? QStringLiteral("База готова к игре.\n")
            : QStringLiteral("Замечаний: %1. Исправьте их до игры.\n").arg(check.problems.size());
    return report;
}
