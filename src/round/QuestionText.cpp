#include "round/QuestionText.h"

#include "io/Errors.h"
#include "io/InputFile.h"
#include "io/TextDecoding.h"
#include "rtf/RtfReader.h"

#include <QTextDocument>
#include <QTextEdit>

void loadQuestionText(const QString& path, QTextEdit& edit) {
    const QByteArray bytes = readFileUpTo(path, MaxQuestionTextSize);
    if (bytes.size() > MaxQuestionTextSize)
        throw StreamLoadError();
    if (rtf::isRtf(bytes)) {
        // Built apart from the area and then handed to it: in the area's own document every
        // insertion would lay out its paragraph again, several times the reading's own cost.
        auto* const document = new QTextDocument(&edit);
        document->setDefaultFont(edit.font());
        rtf::read(bytes, *document);
        // The area deletes the document it made itself when it takes another; one made here is
        // the edit's child and goes now.
        QTextDocument* const previous = edit.document();
        const bool madeHere = previous->parent() == &edit;
        edit.setDocument(document);
        if (madeHere)
            delete previous;
        return;
    }
    QTextDocument& document = *edit.document();
    // The question before may have left its formats on the document and on the edit's cursor,
    // from which plain text would take them; every question starts from the area's own font.
    document.clear();
    document.setDefaultFont(edit.font());
    edit.setPlainText(decode8Bit(bytes));
}
