#include "round/QuestionText.h"

#include "controls/InputFile.h"
#include "controls/TextDecoding.h"
#include "game/Errors.h"
#include "rtf/RtfReader.h"

#include <QTextDocument>
#include <QTextEdit>

void loadQuestionText(const QString& path, QTextEdit& edit) {
    const QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    QTextDocument& document = *edit.document();
    // The question before may have left its formats on the document and on the edit's cursor,
    // from which plain text would take them; every question starts from the area's own font.
    document.clear();
    document.setDefaultFont(edit.font());
    if (rtf::isRtf(bytes))
        rtf::read(bytes, document);
    else
        edit.setPlainText(decode8Bit(bytes));
}
