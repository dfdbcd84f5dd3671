/*
 * Builds the messages of the failure types. Each type hands its finished text to GameFailure,
 * which keeps it as UTF-8 in std::runtime_error, so code that catches only std::exception can
 * still decode what() and show it.
 */
#include "base_reading/io/Errors.h"

#include "base_reading/io/ShownPath.h"

GameFailure::GameFailure(const QString& message) : std::runtime_error(message.toStdString()) {}

QString GameFailure::message() const {
    return QString::fromUtf8(what());
}

// The base is constructed before code_, so the message is made from the parameter and not from the
// member.
FileInputError::FileInputError(int code) : GameFailure(messageFor(code)), code_(code) {}

QString FileInputError::messageFor(int code) {
    switch (code) {
    case FileNotFound:
        return QStringLiteral("File not found");
    case InvalidFilename:
        return QStringLiteral("Invalid filename");
    case TooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case AccessDenied:
        return QStringLiteral("File access denied");
    case InvalidNumericInput:
        return QStringLiteral("Invalid numeric input");
    // A code without a text of its own is shown by its number.
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

// Both texts go into a single arg call, so a %2 inside the path is not taken for the place of the
// reason.
CannotOpenError::CannotOpenError(const QString& fullPath, const QString& systemReason)
    : GameFailure(
          QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(fullPath), systemReason)) {}

InvalidBitmapError::InvalidBitmapError()
    : GameFailure(QStringLiteral("Bitmap image is not valid")) {}

StreamLoadError::StreamLoadError() : GameFailure(QStringLiteral("Failed to Load Stream")) {}

DivisionByZeroError::DivisionByZeroError() : GameFailure(QStringLiteral("Division by zero")) {}

// The step changes only the wording, between a failed removal and a failed write.
WriteError::WriteError(const QString& path, const QString& reason, Step step)
    : GameFailure((step == Step::Removal ? QStringLiteral("Не удалось удалить «%1»: %2")
                                         : QStringLiteral("Не удалось записать «%1»: %2"))
                      .arg(shownPath(path), reason)) {}

// The cause gets its full stop first, because another sentence follows on the next line; undone
// chooses that sentence.
SaveFailedError::SaveFailedError(const WriteError& cause, bool undone)
    : GameFailure(failureText(cause.message()) + u'\n' +
                  (undone ? QStringLiteral("Файлы на диске остались прежними.")
                          : QStringLiteral("Прежняя база цела, но не все новые файлы удалось "
                                           "убрать; следующее сохранение уберёт их."))),
      undone_(undone) {}

SaveRefusedError::SaveRefusedError(const QString& existingBaseFile)
    : GameFailure(QStringLiteral("В «%1» уже есть другая база вопросов; она не заменена")
                      .arg(shownPath(existingBaseFile))) {}

// Without a file name the reason stands alone, with no empty quotation marks before it.
SpreadsheetError::SpreadsheetError(const QString& file, const QString& reason)
    : GameFailure(file.isEmpty() ? reason : QStringLiteral("«%1»: %2").arg(file, reason)) {}

QString failureText(const QString& message) {
    // Emptiness is tested first, since back() needs a character. Characters compare by code: "!"
    // (33) lies before "." (46) and stays as it is, while "Division by zero" ends in a letter and
    // gets a full stop.
    if (message.isEmpty() || message.back() <= u'.')
        return message;
    return message + u'.';
}
