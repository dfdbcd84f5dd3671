#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTextDocument;

// One question of a base: its text as the game's text area shows it, its right answer and its
// picture.
struct BaseQuestion {
    // A right answer nobody has chosen: no team's answer matches it.
    static constexpr int NoRightAnswer = 0;

    // An empty plain question with its own document.
    BaseQuestion();

    // Never null. Shared so that an editor can show and edit the model's own document; a copy of
    // the model (clone()) copies the documents.
    std::shared_ptr<QTextDocument> text;
    // Plain text shows in the text area's own font and is saved as plain text; anything
    // formatted is saved as RTF.
    bool rich = false;
    // 1..4 for a playable question; NoRightAnswer until the author chooses one, which the base
    // file holds as that number like any other. A base may hold any number, which is kept as read.
    int rightAnswer = NoRightAnswer;
    // Null when the question has no picture.
    QImage picture;
    // What kept the game from showing this question when the base was opened, in the checker's
    // wording and one problem a line, until the question is edited; empty when there was nothing.
    QString openProblem;

    // No text and no picture.
    bool isEmpty() const;
};

// A problem of the base as it stands, in the checker's wording. row and column count from 1;
// 0 when the problem is not one slot's.
struct BaseProblem {
    int row = 0;
    int column = 0;
    QString text;
};

// A question base as data, without any window: topics, costs, and a question per slot.
class BaseModel {
public:
    BaseModel();
    ~BaseModel();
    BaseModel(BaseModel&&) noexcept;
    BaseModel& operator=(BaseModel&&) noexcept;

    // A deep copy: the documents and pictures are copied.
    BaseModel clone() const;

    // Opens any base the game reads, through the game's own loader and question reader. A slot
    // whose question the game could not show keeps an empty text and its openProblem. A base the
    // loader stops in fails with a GameFailure whose message names the file and the line.
    static BaseModel open(const QString& baseFile);

    // The base file the model was opened from or last saved to; empty for a new base.
    QString baseFile() const;

    int topicCount() const;
    int costCount() const;
    QString topic(int row) const;
    int cost(int column) const;
    BaseQuestion& question(int row, int column);
    const BaseQuestion& question(int row, int column) const;

    // Structure. Rows and columns count from 1; an insert at count + 1 appends. Going past the
    // game's MaxTopics or MaxCosts fails with a TooManyError saying so.
    void insertTopic(int row, const QString& name);
    void removeTopic(int row);
    void renameTopic(int row, const QString& name);
    void moveTopic(int from, int to);
    void insertCost(int column, int value);
    void removeCost(int column);
    void setCost(int column, int value);
    void moveCost(int from, int to);

    // Every problem the game would meet with the base as it stands, in the checker's wording:
    // no topics or costs, a topic name that a line break or Ctrl-Z would split, a cost of 0 or
    // below, an empty question, a right answer not 1..4 (none chosen counts once the question
    // has text or a picture), and each question's openProblem.
    QList<BaseProblem> problems() const;

    // Asked when a save would replace a base file that is not this model's own; true replaces.
    using ReplaceQuestion = std::function<bool(const QString& existingBaseFile)>;

    // Saves as baseFile, with the question files in a folder of the base's own beside it
    // (questionFolderName). Every file is written under a temporary name, flushed to the disk and
    // only then given its name, the base file last. A file the previous base names is never
    // overwritten: a question whose files changed takes a new name, and the old files go once the
    // new base file is in place, unless another base in the folder names them. A save stopped at a
    // file it cannot write takes away what it wrote and fails with a SaveFailedError; a refused
    // replacement fails with a SaveRefusedError and writes nothing, and so does a topic name that
    // cannot stand on one line. Returns what could not be tidied up after the base was saved
    // (old files that could not be removed), one failure a line; a later save tries again.
    QStringList save(const QString& baseFile, const ReplaceQuestion& mayReplace = {});

private:
    struct Data;
    std::unique_ptr<Data> d;
};
