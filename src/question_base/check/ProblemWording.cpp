/*
 * Builds the Russian sentences that name each fault of a base, its question files and its
 * pictures. The functions that take a count, a cost or a right answer also judge it, and return
 * nothing when it is fine; the others only word a fault their caller has found. A last group words
 * the places, which problemAt puts before a problem's text. Nothing here keeps state or reads a
 * file, so the calls may come in any order.
 */
#include "question_base/check/ProblemWording.h"

#include "base_reading/io/ShownPath.h"

#include <QStringList>

// Zero and negative counts share one sentence, which shows the number as it was read.
std::optional<QString> topicCountProblem(int topicCount) {
    if (topicCount > 0)
        return std::nullopt;
    return QStringLiteral("число тем %1: в игре не будет ни одного вопроса").arg(topicCount);
}

std::optional<QString> costCountProblem(int costCount) {
    if (costCount > 0)
        return std::nullopt;
    return QStringLiteral("число стоимостей %1: в игре не будет ни одного вопроса").arg(costCount);
}

// Zero and negative costs are told apart because their effects in play differ: the first gives a
// right answer no moves, the second keeps a round from ending by itself.
std::optional<QString> costProblem(int cost) {
    if (cost > 0)
        return std::nullopt;
    if (cost == 0)
        return QStringLiteral("стоимость 0: верный ответ не даст ни одного хода");
    return QStringLiteral("стоимость %1: раунд с таким вопросом не кончится сам — верно "
                          "ответившие команды сохранят ходы навсегда")
        .arg(cost);
}

// Takes 1 to 4 as valid. Zero has its own words, as an answer not yet chosen, while 5 or -1 is
// shown as a number out of range.
std::optional<QString> rightAnswerProblem(int rightAnswer) {
    if (rightAnswer >= 1 && rightAnswer <= 4)
        return std::nullopt;
    // The editor writes 0 for a question whose answer was never chosen.
    if (rightAnswer == 0)
        return QStringLiteral(
            "номер верного ответа 0 — ответ не выбран: верно не ответит ни одна команда");
    return QStringLiteral(
               "номер верного ответа %1 — не от 1 до 4: верно не ответит ни одна команда")
        .arg(rightAnswer);
}

QString emptyQuestionProblem() {
    return QStringLiteral("вопрос пуст: ни текста, ни картинки");
}

QString topicLineBreakProblem() {
    return QStringLiteral(
        "название темы разбито на строки: в файле базы оно стало бы несколькими строками");
}

QString rightAnswerCellProblem(int rightAnswer) {
    return QStringLiteral("верный ответ %1 — не от 1 до 4").arg(rightAnswer);
}

QString emptyQuestionNameProblem() {
    return QStringLiteral("пустая строка вместо имени файла вопроса");
}

// Both names go in with one arg call, so a "%2" inside the first is kept as text and not filled
// with the second.
QString questionNameBlanksProblem(const QString& name, const QString& pictureName) {
    return QStringLiteral(
               "пробелы в начале или в конце имени «%1»: картинка ищется под именем «%2», с "
               "этими пробелами")
        .arg(name, pictureName);
}

QString baseLoadProblem(const QString& failure) {
    return QStringLiteral("игра не сможет загрузить базу: %1").arg(failure);
}

QString byteOrderMarkProblem() {
    return QStringLiteral("файл начинается с метки порядка байтов (BOM), которую игра "
                          "не пропускает: сохраните его без BOM");
}

QString earlyEndProblem() {
    return QStringLiteral("файл кончается раньше, чем ожидалось: недостающие числа игра "
                          "читает как 0, а строки — как пустые");
}

QString trailingLinesProblem() {
    return QStringLiteral("строки после последнего вопроса игра не читает");
}

// The doubled backslash is C++ escaping: the author reads a brace, one backslash and "rtf".
QString rtfWithoutHeaderProblem() {
    return QStringLiteral("файл начинается как RTF, но без «{\\rtf» — игра покажет его "
                          "простым текстом, со всеми кодами RTF");
}

QString unbalancedRtfProblem() {
    return QStringLiteral("RTF-файл повреждён или обрезан: фигурные скобки не сбалансированы");
}

QString emptyRtfProblem() {
    return QStringLiteral("в RTF-файле не найдено ни текста, ни картинки — вопрос будет пустым");
}

QString questionFolderProblem(const QString& name) {
    return QStringLiteral("«%1» — папка, а не файл вопроса").arg(name);
}

QString missingQuestionFileProblem(const QString& name) {
    return QStringLiteral("файл вопроса «%1» не найден").arg(name);
}

QString unreadableQuestionFileProblem(const QString& name, const QString& reason) {
    return QStringLiteral("файл вопроса «%1» не читается: %2").arg(name, reason);
}

QString largeQuestionFileProblem(const QString& name, int megabytes) {
    return QStringLiteral("файл вопроса «%1» больше %2 МБ, игра его не покажет")
        .arg(name)
        .arg(megabytes);
}

// Wraps a finished sentence about a file's contents with the file's name, since the inner text
// does not say which file it means.
QString questionTextProblemIn(const QString& name, const QString& problem) {
    return QStringLiteral("«%1»: %2").arg(name, problem);
}

QString pictureOpenProblem(const QString& name, const QString& reason) {
    return QStringLiteral("картинка «%1» не откроется: %2").arg(name, reason);
}

// The path goes through shownPath before it is put in the sentence, here and in the variant
// without a line.
QString baseLoadFailureAt(const QString& baseFile, int line, const QString& failure) {
    return QStringLiteral("«%1», строка %2: %3").arg(shownPath(baseFile)).arg(line).arg(failure);
}

QString baseLoadFailureIn(const QString& baseFile, const QString& failure) {
    return QStringLiteral("«%1»: %2").arg(shownPath(baseFile), failure);
}

// Reuses the sentence of topicLineBreakProblem and adds the topic's name, so the two wordings
// cannot drift apart.
QString topicLineBreakFailure(const QString& topic) {
    return QStringLiteral("Тема «%1»: %2").arg(topic, topicLineBreakProblem());
}

// The parts "строка 3" and "тема 1 «Реки»" become "строка 3, тема 1 «Реки»: " before the text. An
// empty place adds no colon.
QString problemAt(const QStringList& place, const QString& text) {
    return place.isEmpty() ? text : place.join(QStringLiteral(", ")) + QStringLiteral(": ") + text;
}

QString lineInPlace(int line) {
    return QStringLiteral("строка %1").arg(line);
}

QString topicInPlace(int row, const QString& topic) {
    return QStringLiteral("тема %1 «%2»").arg(row).arg(topic);
}

// Column 3 with cost 30 gives "стоимость №3 (30)", and without a cost just "стоимость №3". A
// stored cost of 0 is still shown, because the test is for presence and not for value.
QString costInPlace(int column, std::optional<int> cost) {
    QString place = QStringLiteral("стоимость №%1").arg(column);
    if (cost)
        place += QStringLiteral(" (%1)").arg(*cost);
    return place;
}
