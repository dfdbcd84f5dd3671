#include "game_window/window/QuestionText.h"

#include "question_base/question/QuestionFile.h"

#include <QTextDocument>
#include <QTextEdit>

void loadQuestionText(const QString& path, QTextEdit& edit) {
    QuestionContent content = readQuestionFile(path);
    if (content.isRich()) {
        // Built apart from the area and then handed to it: in the area's own document every
        // insertion would lay out its paragraph again, several times the reading's own cost.
        QTextDocument* const document = content.document.release();
        document->setParent(&edit);
        document->setDefaultFont(edit.font());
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
    edit.setPlainText(content.plainText);
}
