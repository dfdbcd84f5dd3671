/*
 * Builds an Excel workbook with libxlsxwriter and returns its bytes. The library writes to a path,
 * so xlsxSheet gives it a file in a temporary folder, fills the sheet, closes the workbook and
 * reads the file back. Library errors pass through Workbook::check and become exceptions that name
 * the target, never the temporary path. Cells and widths come from SheetTable, as they do for the
 * OpenDocument sheet.
 */
#include "spreadsheets/export/XlsxSheet.h"

#include "base_reading/io/Errors.h"
#include "spreadsheets/import/CellTable.h"
#include "spreadsheets/import/SpreadsheetImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

namespace {

// The sheet's row of a table row: the header is row 0.
constexpr lxw_row_t FirstQuestionRow = 1;

// Counts a surrogate pair as one character by leaving out its second half: an emoji of two QChars
// counts as 1.
qsizetype characterCount(const QString& text) {
    return text.size() -
           std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// Owns the workbook until it is closed, which writes it; one never closed is closed on the way
// out, so that its temporary files go.
class Workbook {
public:
    Workbook(const QString& path, const QString& target)
        : target_(target), workbook_(workbook_new(QFile::encodeName(path).constData())) {
        // The destructor does not run for an object whose constructor throws, and with a null
        // pointer there is nothing to close.
        if (workbook_ == nullptr)
            fail(LXW_ERROR_CREATING_TMPFILE);
    }
    ~Workbook() {
        // The result is dropped, because an exception may already be on its way and a destructor
        // must not throw another.
        if (workbook_ != nullptr)
            workbook_close(workbook_);
    }
    // A copy would close the same workbook a second time.
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return workbook_; }

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            fail(error);
    }

    void close() {
        // The library frees the workbook even when closing fails, so the pointer is cleared first;
        // otherwise the destructor would close it again once check throws.
        const lxw_error error = workbook_close(std::exchange(workbook_, nullptr));
        check(error);
    }

private:
    [[noreturn]] void fail(lxw_error error) const {
        throw WriteError(target_, QStringLiteral("таблица Excel не собрана: %1")
                                      .arg(QString::fromUtf8(lxw_strerror(error))));
    }

    QString target_;
    lxw_workbook* workbook_;
};

// A number is written as a number and its text is left unused; an empty text writes nothing at
// all.
void writeCell(const Workbook& workbook, lxw_worksheet* sheet, lxw_row_t row, int column,
               const SheetCell& cell, const QString& columnName, lxw_format* format) {
    if (cell.number) {
        workbook.check(worksheet_write_number(sheet, row, lxw_col_t(column), *cell.number, format));
        return;
    }
    if (cell.text.isEmpty())
        return;
    // Checked before the library sees the text, so that the failure can name the cell. Rows count
    // from 0 here and from 1 in the message: the first question, row 1, is reported as row 2.
    if (characterCount(cell.text) > MaxXlsxCellCharacters)
        throw GameFailure(describeImportProblem(
            {int(row) + 1, QStringLiteral("%1 «%2»").arg(columnLetters(column)).arg(columnName),
             QStringLiteral("в ячейке %1 знаков, а ячейка Excel вмещает не больше %2")
                 .arg(characterCount(cell.text))
                 .arg(MaxXlsxCellCharacters)}));
    workbook.check(worksheet_write_string(sheet, row, lxw_col_t(column),
                                          cell.text.toUtf8().constData(), format));
}

void limitRightAnswer(const Workbook& workbook, lxw_worksheet* sheet) {
    // Zeroed, so that the fields not set below keep the library's defaults.
    lxw_data_validation validation{};
    validation.validate = LXW_VALIDATION_TYPE_INTEGER;
    validation.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
    validation.minimum_number = 1;
    validation.maximum_number = SheetAnswerCount;
    validation.ignore_blank = LXW_VALIDATION_ON;
    validation.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
    // The validation holds bare pointers into these arrays, so they must live until the call at
    // the end. Excel takes at most 32 characters in a title and 255 in a message.
    QByteArray inputTitle = QStringLiteral("Верный ответ").toUtf8();
    QByteArray inputMessage = QStringLiteral("Номер верного ответа: от 1 до 4.").toUtf8();
    QByteArray errorTitle = QStringLiteral("Не тот номер").toUtf8();
    QByteArray errorMessage =
        QStringLiteral("Верный ответ — целое число от 1 до 4: номер ответа в столбцах "
                       "«Ответ 1» … «Ответ 4».")
            .toUtf8();
    validation.input_title = inputTitle.data();
    validation.input_message = inputMessage.data();
    validation.error_title = errorTitle.data();
    validation.error_message = errorMessage.data();
    // Runs from the first question to the sheet's last row, so rows added later are checked too.
    // The last index is one less than the row count, as rows start at 0.
    workbook.check(worksheet_data_validation_range(sheet, FirstQuestionRow, RightColumn,
                                                   LXW_ROW_MAX - 1, RightColumn, &validation));
}

} // namespace

QByteArray xlsxSheet(const SheetTable& table, const QString& target) {
    QTemporaryDir folder;
    if (!folder.isValid())
        throw WriteError(target, QStringLiteral("нет места для временных файлов"));
    // The folder goes away with its object, after the bytes have been read.
    const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
    {
        Workbook workbook(path, target);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Вопросы");
        if (sheet == nullptr)
            workbook.check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        lxw_format* bold = workbook_add_format(workbook.get());
        format_set_bold(bold);
        const QList<int> widths = sheetColumnWidths(table);
        for (int column = 0; column < SheetColumnCount; ++column) {
            workbook.check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                                widths[column], nullptr));
            writeCell(workbook, sheet, 0, column, {table.header.value(column), std::nullopt},
                      table.header.value(column), bold);
        }
        // Freezes the rows above the first question, which is the header alone.
        worksheet_freeze_panes(sheet, FirstQuestionRow, 0);
        for (qsizetype k = 0; k < table.rows.size(); ++k)
            for (int column = 0; column < SheetColumnCount; ++column)
                writeCell(workbook, sheet, FirstQuestionRow + lxw_row_t(k), column,
                          sheetCell(table.rows[k], column), table.header.value(column), nullptr);
        limitRightAnswer(workbook, sheet);
        // The file is written here, so this must come before the reading below. Closing by hand
        // rather than leaving it to the destructor lets a failure be reported.
        workbook.close();
    }
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        throw WriteError(target, QStringLiteral("собранная таблица Excel не читается"));
    return written.readAll();
}
