#include "spreadsheets/import/CsvReader.h"

#include "base_reading/io/TextDecoding.h"

namespace {

constexpr QChar Quote = u'"';

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

// The length of the line end at position: 2 for CR LF, 1 for LF or CR alone.
qsizetype lineEndLength(const QString& text, qsizetype position) {
    return text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n' ? 2
                                                                                                : 1;
}

QChar detectSeparator(const QString& text) {
    qsizetype semicolons = 0;
    qsizetype commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
    }
    return commas > semicolons ? u',' : u';';
}

class Parser {
public:
    explicit Parser(const QString& text) : text_(text) {}

    CsvTable read() {
        CsvTable table;
        table.separator = detectSeparator(text_);
        separator_ = table.separator;
        int row = 0;
        while (position_ < text_.size()) {
            TableRow record{++row, {}};
            if (!readRecord(record.cells))
                table.cells.problems.append(
                    {record.row, QString(), QStringLiteral("кавычка не закрыта до конца файла")});
            table.cells.rows.append(record);
        }
        return table;
    }

private:
    // Reads fields up to the end of the record; false when a quote stays open to the end.
    bool readRecord(QStringList& fields) {
        while (true) {
            QString field;
            if (position_ < text_.size() && text_[position_] == Quote) {
                ++position_;
                if (!readQuoted(field)) {
                    fields.append(field);
                    return false;
                }
            }
            // Whatever follows a closing quote, or an unquoted field, is taken as it stands.
            while (position_ < text_.size() && text_[position_] != separator_ &&
                   !isLineEnd(text_[position_]))
                field += text_[position_++];
            fields.append(field);
            if (position_ >= text_.size())
                return true;
            if (isLineEnd(text_[position_])) {
                position_ += lineEndLength(text_, position_);
                return true;
            }
            ++position_; // the separator
        }
    }

    // Reads a quoted field after its opening quote, up to and past its closing one.
    bool readQuoted(QString& field) {
        while (position_ < text_.size()) {
            const QChar c = text_[position_];
            if (c == Quote) {
                if (position_ + 1 < text_.size() && text_[position_ + 1] == Quote) {
                    field += Quote;
                    position_ += 2;
                    continue;
                }
                ++position_;
                return true;
            }
            if (isLineEnd(c)) {
                field += u'\n';
                position_ += lineEndLength(text_, position_);
                continue;
            }
            field += c;
            ++position_;
        }
        return false;
    }

    const QString& text_;
    QChar separator_;
    qsizetype position_ = 0;
};

} // namespace

CsvTable readCsv(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = decode8Bit(bytes);
    return Parser(text).read();
}
