#pragma once

#include <QString>
#include <stdexcept>

// Every failure the game reports is one of these. what() is the exact text the user sees
// (UTF-8), before the handler boundary adds its full stop.
class GameFailure : public std::runtime_error {
public:
    explicit GameFailure(const QString& message);
    QString message() const;
};

// A failure of the text-file input, identified by its code (2 file not found, 106 invalid
// numeric input, and so on).
class FileInputError : public GameFailure {
public:
    explicit FileInputError(int code);
    int code() const { return code_; }

    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFilename = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int InvalidNumericInput = 106;

    static QString messageFor(int code);

private:
    int code_;
};

// A file that a picture or a question text should come from cannot be opened.
class CannotOpenError : public GameFailure {
public:
    CannotOpenError(const QString& fullPath, const QString& systemReason);
};

class InvalidBitmapError : public GameFailure {
public:
    InvalidBitmapError();
};

class StreamLoadError : public GameFailure {
public:
    StreamLoadError();
};

class DivisionByZeroError : public GameFailure {
public:
    DivisionByZeroError();
};

// A base that names more topics or costs than the game has room for.
class TooManyError : public GameFailure {
public:
    using GameFailure::GameFailure;
};

// A file of a base being saved that cannot be written, replaced or removed. A removal says so, so
// that a file the save was taking away is not reported as one it failed to write.
class WriteError : public GameFailure {
public:
    enum class Step { Write, Removal };
    WriteError(const QString& path, const QString& reason, Step step = Step::Write);
};

// A save that stopped at a file it could not write. The message names the file and the reason,
// and says whether everything the save had written was taken away again.
class SaveFailedError : public GameFailure {
public:
    SaveFailedError(const WriteError& cause, bool undone);
    // True when the files on disk are as they were before the save.
    bool undone() const { return undone_; }

private:
    bool undone_;
};

// A save that would have replaced another base, which the user did not allow.
class SaveRefusedError : public GameFailure {
public:
    explicit SaveRefusedError(const QString& existingBaseFile);
};

// A file offered as a spreadsheet that is none of the formats the import reads, is damaged, or
// goes past one of the limits that keep a hostile file from filling the memory or the time.
class SpreadsheetError : public GameFailure {
public:
    SpreadsheetError(const QString& file, const QString& reason);
};

// The text of a failure report: the message with a full stop added unless it is empty or its last
// character is a full stop or ordered before one.
QString failureText(const QString& message);
