#include "round/QuestionText.h"

#include "controls/InputFile.h"
#include "controls/TextDecoding.h"
#include "rtf/RtfReader.h"

#include <QTextDocument>
#include <QTextEdit>

void loadQuestionText(const QString& path, QTextEdit& edit) {
    const QByteArray bytes = readWholeFile(path);
    QTextDocument& document = *edit.document();
    // A question read before may have left its fonts on the document; each starts afresh.
    document.clear();
    document.setDefaultFont(edit.font());
    edit.setCurrentCharFormat(QTextCharFormat());
    if (rtf::isRtf(bytes))
        rtf::read(bytes, document);
    else
        edit.setPlainText(decode8Bit(bytes));
}
