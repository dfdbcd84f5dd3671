/*
 * Turns a table of text cells into a question base, or into the list of problems that stand in its
 * way. One run maps the header cells to fixed column numbers, reads each later row that is not
 * blank into a question, gives it a slot by topic and cost, and then looks for slots left
 * unfilled. Faults gather in one shared list, so that a single run reports as many as it can. Only
 * when that list is empty is the base built from the collected topics, costs, rows and slots.
 */
#include "spreadsheets/import/BaseFromTable.h"

#include "base_reading/io/FileLookup.h"
#include "base_reading/reading/BaseContents.h"
#include "question_base/check/ProblemWording.h"
#include "question_base/model/SavedFiles.h"
#include "spreadsheets/import/QuestionFit.h"
#include "spreadsheets/layout/SheetLayout.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Header names are compared in lower case, without spaces and with "ё" as "е".
QString headerKey(const QString& name) {
    // Lowering the case first turns "Ё" into "ё", so the one replacement below covers both; "Right
    // Answer" becomes "rightanswer".
    QString key = name.toLower();
    key.removeIf([](QChar c) { return c.isSpace(); });
    key.replace(u'ё', u'е');
    return key;
}

// The hash is filled once, on the first call. Its keys must already be in the form headerKey
// gives, since only the name looked up is normalised: a key with a space or a capital would never
// match.
std::optional<int> columnNamed(const QString& name) {
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> known;
        for (const char* name : {"topic", "тема"})
            known.insert(QString::fromUtf8(name), TopicColumn);
        for (const char* name : {"cost", "стоимость", "цена"})
            known.insert(QString::fromUtf8(name), CostColumn);
        for (const char* name : {"question", "вопрос"})
            known.insert(QString::fromUtf8(name), QuestionColumn);
        // Answers are numbered from 1 but their columns are consecutive from FirstAnswerColumn, so
        // "answer3" maps to FirstAnswerColumn + 2.
        for (int n = 1; n <= SheetAnswerCount; ++n) {
            known.insert(QStringLiteral("answer%1").arg(n), FirstAnswerColumn + n - 1);
            known.insert(QStringLiteral("ответ%1").arg(n), FirstAnswerColumn + n - 1);
        }
        for (const char* name : {"right", "rightanswer", "correct", "correctanswer", "верный",
                                 "верныйответ", "правильный", "правильныйответ"})
            known.insert(QString::fromUtf8(name), RightColumn);
        for (const char* name : {"picture", "image", "картинка", "рисунок"})
            known.insert(QString::fromUtf8(name), PictureColumn);
        return known;
    }();
    const auto found = columns.constFind(headerKey(name));
    return found == columns.cend() ? std::nullopt : std::optional(*found);
}

// A row with no cells at all counts as blank too, since all_of is true for an empty range.
bool isBlank(const TableRow& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

// One question row as read, before it has a slot: its cells and the picture they name.
struct QuestionRow {
    int row = 0;
    SheetRow cells;
    QImage picture;
};

// An importer is good for one run: run() resets the problems, but topics, costs, rows and slots
// would carry over into a second. It keeps a reference to the table, which must outlive it.
class Importer {
public:
    // An empty folder stays empty: adding the slash to it would make it the root directory.
    Importer(const CellTable& table, const QString& folder)
        : table_(table),
          lookup_(folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/') {}

    SpreadsheetImport run() {
        SpreadsheetImport result;
        // Starting from the reader's problems means that any one of them also keeps the base from
        // being built.
        problems_ = table_.problems;
        const auto header = std::find_if(table_.rows.begin(), table_.rows.end(),
                                         [](const TableRow& r) { return !isBlank(r); });
        if (header == table_.rows.end()) {
            // Row 0 stands for the whole file and column -1 for no column; columnName returns
            // before it would use -1 as an index.
            problem(0, -1, QStringLiteral("в файле нет ни строки заголовка, ни вопросов"));
        } else if (readHeader(*header)) {
            // Rows are read only under a complete header; with the cost column missing, for
            // example, each row would report an empty cost again.
            for (auto record = header + 1; record != table_.rows.end(); ++record)
                if (!isBlank(*record))
                    readRow(*record);
            if (rows_.isEmpty())
                problem(header->row, -1, QStringLiteral("под заголовком нет ни одного вопроса"));
            // This has to wait until every row is placed, since a later row may still fill a slot.
            findEmptySlots();
        }
        // Empty slots are found last but carry the row where their topic first appears, so the
        // list needs sorting. The stable sort keeps problems of one row in the order they were
        // found, the reader's first.
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const ImportProblem& a, const ImportProblem& b) { return a.row < b.row; });
        result.problems = problems_;
        if (problems_.isEmpty())
            result.base = build(result.warnings);
        return result;
    }

private:
    // A column found in the header is named by its letter and the header's own spelling, such as
    // "C «цена»"; one that is missing has neither, and gets its standard name.
    QString columnName(int column) const {
        if (column < 0)
            return QString();
        if (positions_[column] < 0)
            return QStringLiteral("«%1»").arg(sheetColumnName(column));
        return QStringLiteral("%1 «%2»").arg(columnLetters(positions_[column]), names_[column]);
    }

    void problem(int row, int column, const QString& text) {
        problems_.append({row, columnName(column), text});
    }

    // Fills positions_ and names_, which the later steps rely on. The result is false only when a
    // required column is missing: a repeated column is reported, but the rows are still read.
    // Headers that match no known name are passed over.
    bool readHeader(const TableRow& header) {
        // Position 0 is column A, so a missing column needs -1 to be told apart from it.
        positions_.fill(-1);
        for (qsizetype position = 0; position < header.cells.size(); ++position) {
            const QString name = header.cells[position].trimmed();
            const std::optional<int> column = columnNamed(name);
            if (!column)
                continue;
            if (positions_[*column] >= 0) {
                // The problem is added directly because problem() would name the column by the
                // position of its first occurrence, not of this one.
                problems_.append(
                    {header.row, QStringLiteral("%1 «%2»").arg(columnLetters(position), name),
                     QStringLiteral("второй столбец для «%1»: первый — %2")
                         .arg(sheetColumnName(*column), columnLetters(positions_[*column]))});
                continue;
            }
            positions_[*column] = position;
            names_[*column] = name;
        }
        bool complete = true;
        for (int column = 0; column < SheetColumnCount; ++column) {
            if (column != PictureColumn && positions_[column] < 0) {
                problem(header.row, column, QStringLiteral("нет такого столбца в заголовке"));
                complete = false;
            }
        }
        return complete;
    }

    // A column missing from the header and a cell past the row's end both read as empty text; rows
    // leave out their trailing empty cells, so short ones are normal.
    QString field(const TableRow& record, int column) const {
        return positions_[column] < 0 ? QString() : record.cells.value(positions_[column]);
    }

    // Only whole numbers that fit an int are accepted: " 10 " gives 10, while "10.5" is reported
    // as no number. An empty result means the problem has already been reported.
    std::optional<int> number(const TableRow& record, int column) {
        const QString text = field(record, column).trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            return value;
        problem(record.row, column,
                text.isEmpty() ? QStringLiteral("пусто, а нужно число")
                               : QStringLiteral("\"%1\" — не число").arg(text));
        return std::nullopt;
    }

    // There are three outcomes: a null image when no picture is named, the image when it loads,
    // and no value when it fails, which is reported here. readRow depends on the difference
    // between the first and the last.
    std::optional<QImage> picture(int row, const QString& name) {
        if (name.isEmpty())
            return QImage();
        const QString path = QFileInfo(name).isAbsolute() ? name : lookup_.find(name);
        QImageReader reader(path);
        QImage image;
        if (!reader.read(&image)) {
            problem(
                row, PictureColumn,
                QStringLiteral("картинка «%1» не открывается: %2").arg(name, reader.errorString()));
            return std::nullopt;
        }
        return image;
    }

    // Checking goes on after a fault, so that one pass reports all the faults of the row's cells.
    void readRow(const TableRow& record) {
        QuestionRow row;
        row.row = record.row;
        row.cells.topic = field(record, TopicColumn).trimmed();
        bool hasSlot = true;
        if (row.cells.topic.isEmpty()) {
            problem(record.row, TopicColumn, QStringLiteral("тема не указана"));
            hasSlot = false;
        } else if (breaksBaseFileLine(row.cells.topic)) {
            problem(record.row, TopicColumn, topicLineBreakProblem());
        }
        const std::optional<int> cost = number(record, CostColumn);
        if (cost)
            if (const std::optional<QString> fault = costProblem(*cost))
                problem(record.row, CostColumn, *fault);
        // A slot needs just a topic and a cost that is a number; a cost that costProblem rejects
        // still counts.
        hasSlot = hasSlot && cost;
        const std::optional<int> right = number(record, RightColumn);
        if (right && (*right < 1 || *right > SheetAnswerCount))
            problem(record.row, RightColumn, rightAnswerCellProblem(*right));
        row.cells.question = field(record, QuestionColumn).trimmed();
        for (int n = 0; n < SheetAnswerCount; ++n)
            row.cells.answers[n] = field(record, FirstAnswerColumn + n).trimmed();
        row.cells.picture = field(record, PictureColumn).trimmed();
        const std::optional<QImage> image = picture(record.row, row.cells.picture);
        // A picture alone may be the question. One that failed to load has no value here, so its
        // row is not called empty as well.
        if (row.cells.question.isEmpty() && image && image->isNull())
            problem(record.row, QuestionColumn, emptyQuestionProblem());
        // A row with a fault elsewhere still takes its slot, so that the slot is not also
        // reported as left empty; nothing is built while any fault remains.
        if (!hasSlot)
            return;
        row.cells.cost = *cost;
        // An unreadable right answer becomes 0 only to fill the field: its problem is already
        // listed, so this row never reaches build.
        row.cells.right = right.value_or(0);
        row.picture = image.value_or(QImage());
        place(row);
    }

    // Gives the row its slot, taking topics and costs in the order they first appear.
    void place(const QuestionRow& row) {
        // Topics are compared exactly after trimming, so names that differ only in case are two
        // topics.
        qsizetype topic = topics_.indexOf(row.cells.topic);
        if (topic < 0) {
            if (topics_.size() >= MaxTopics) {
                problem(row.row, TopicColumn,
                        QStringLiteral("тема «%1» — уже %2-я, а в игре не больше %3 тем")
                            .arg(row.cells.topic)
                            .arg(topics_.size() + 1)
                            .arg(MaxTopics));
                return;
            }
            topics_.append(row.cells.topic);
            // Appended together with the topic, so that both lists share their indexes.
            topicRows_.append(row.row);
            topic = topics_.size() - 1;
        }
        qsizetype cost = costs_.indexOf(row.cells.cost);
        if (cost < 0) {
            if (costs_.size() >= MaxCosts) {
                problem(row.row, CostColumn,
                        QStringLiteral("стоимость %1 — уже %2-я, а в игре не больше %3 стоимостей")
                            .arg(row.cells.cost)
                            .arg(costs_.size() + 1)
                            .arg(MaxCosts));
                return;
            }
            costs_.append(row.cells.cost);
            cost = costs_.size() - 1;
        }
        const std::pair slot{int(topic), int(cost)};
        // The first row keeps the slot, and the message gives its row number in the sheet, not its
        // index in rows_.
        if (const auto first = slots_.constFind(slot); first != slots_.cend()) {
            problem(row.row, CostColumn,
                    QStringLiteral("второй вопрос темы «%1» стоимостью %2: первый — в строке %3")
                        .arg(row.cells.topic)
                        .arg(row.cells.cost)
                        .arg(rows_[*first].row));
            return;
        }
        // Before the append, the size of rows_ is the index this row is about to get, so the order
        // of these two lines matters.
        slots_.insert(slot, int(rows_.size()));
        rows_.append(row);
    }

    // Every topic must have a question at every cost. With topics A and B, costs 10 and 20, and
    // rows for A 10, A 20 and B 10, the problem is B at 20, told at B's first row.
    void findEmptySlots() {
        for (qsizetype t = 0; t < topics_.size(); ++t)
            for (qsizetype c = 0; c < costs_.size(); ++c)
                if (!slots_.contains({int(t), int(c)}))
                    problem(topicRows_[t], CostColumn,
                            QStringLiteral("у темы «%1» нет вопроса стоимостью %2")
                                .arg(topics_[t])
                                .arg(costs_[c]));
    }

    // Expects an empty problem list, and so a full grid. Topics and costs go in before any
    // question is asked for, each at the count plus one, which keeps their order.
    BaseModel build(QList<ImportProblem>& warnings) const {
        BaseModel base;
        for (const QString& topic : topics_)
            base.insertTopic(base.topicCount() + 1, topic);
        for (int cost : costs_)
            base.insertCost(base.costCount() + 1, cost);
        for (auto slot = slots_.cbegin(); slot != slots_.cend(); ++slot) {
            const QuestionRow& row = rows_[slot.value()];
            // Slots count from 0 and the base from 1: slot (0, 2) is question(1, 3).
            BaseQuestion& question = base.question(slot.key().first + 1, slot.key().second + 1);
            // Text that does not fit is only a warning; the question is still kept in the base.
            if (!writeFittingText(row, *question.text))
                warnings.append(
                    {row.row, columnName(QuestionColumn),
                     QStringLiteral("вопрос с ответами не помещается в поле вопроса игры даже "
                                    "шрифтом %1 пт: в игре его придётся прокручивать")
                         .arg(SmallestImportedPoints)});
            question.rich = true;
            question.rightAnswer = row.cells.right;
            question.picture = row.picture;
        }
        return base;
    }

    // Writes the question at the largest size at which it shows whole; false when even the
    // smallest size is too large, and the question is then written at that size.
    static bool writeFittingText(const QuestionRow& row, QTextDocument& document) {
        // The game shows the picture as the base holds it.
        const int pictureHeight =
            row.picture.isNull() ? 0 : savedPictureSize(row.picture.size()).height();
        // The loop tries 28 down to 15 points; 14 is left for after it, so that the document ends
        // up written at that size whether it fits or not.
        for (int points = LargestImportedPoints; points > SmallestImportedPoints; --points) {
            writeText(row, points, document);
            if (fitsQuestionTextArea(document, pictureHeight))
                return true;
        }
        writeText(row, SmallestImportedPoints, document);
        return fitsQuestionTextArea(document, pictureHeight);
    }

    // The question's paragraphs, then its answers as a numbered list, all in Arial at the size:
    // the text, its paragraph marks and the list's numbers name their font and size themselves,
    // so that they do not depend on where the document is shown.
    static void writeText(const QuestionRow& row, int points, QTextDocument& document) {
        // The same document is rewritten for each size tried, so the previous attempt has to go
        // first.
        document.clear();
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(points);
        document.setDefaultFont(font);
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        format.setFontPointSize(points);
        QTextCursor cursor(&document);
        // insertText formats only the characters it inserts; the first paragraph's mark is set
        // separately here.
        cursor.setBlockCharFormat(format);
        cursor.insertText(row.cells.question, format);
        cursor.insertBlock(QTextBlockFormat(), format);
        // The list takes in the block just opened, which is why the first answer needs no new one.
        // Later blocks copy this block's format, which ties them to the same list and continues
        // its numbering.
        cursor.createList(QTextListFormat::ListDecimal);
        for (int n = 0; n < SheetAnswerCount; ++n) {
            if (n > 0)
                cursor.insertBlock(cursor.blockFormat(), format);
            cursor.insertText(row.cells.answers[n], format);
        }
    }

    const CellTable& table_;
    NamedFileLookup lookup_;
    // The position in the header of each sheet column, -1 when it is missing; valid once
    // readHeader has run.
    std::array<qsizetype, SheetColumnCount> positions_{};
    std::array<QString, SheetColumnCount> names_;
    QList<ImportProblem> problems_;
    // Only the rows that were given a slot.
    QList<QuestionRow> rows_;
    QStringList topics_;
    QList<int> topicRows_;
    QList<int> costs_;
    // From the indexes in topics_ and costs_ to the index in rows_.
    QHash<std::pair<int, int>, int> slots_;
};

} // namespace

// A new importer for each call starts with empty lists and does not outlive the table it refers
// to.
SpreadsheetImport importTable(const CellTable& table, const QString& folder) {
    return Importer(table, folder).run();
}
