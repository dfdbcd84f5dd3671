#pragma once

#include "question_base/model/SavedFiles.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// A base's own folder of question files as one save finds it: the files in it, and the list of
// those that saves wrote there. It places each question under a name of its topic and cost,
// keeping a file that already holds the question and never taking a name that is in use.
class QuestionFolder {
public:
    // Reads the folder at path (absolute), which a save has made if it was missing.
    explicit QuestionFolder(const QString& path);

    QString path() const { return path_; }

    // Where a question's files go, by name within the folder.
    struct Placement {
        QString text;
        QString picture;    // empty without a picture
        bool write = false; // false when the files hold the question already
    };

    // The place of a question whose files take names from stem: an earlier save's files when they
    // hold exactly this question (and no stale picture lies beside them), otherwise the first
    // free name, "stem", then "stem_2" and so on. A name once placed is not given again.
    Placement place(const QString& stem, const SavedQuestion& question);

    // The names saves have written here, with every name placed so far: what the list must hold
    // before any file is written, so that a save cut short leaves nothing a later save cannot
    // tell for its own.
    QStringList listedWithPlaced() const;

    // The names of files in the folder that a write cut short left.
    QStringList unfinishedWrites() const;

    // Writes the list of the folder's own files.
    void writeList(const QStringList& names) const;
    // Puts the list back as it was read, or removes it when there was none: after a failed save.
    void restoreList() const;

private:
    bool holds(const QString& name, const QByteArray& bytes) const;
    bool occupied(const QString& base) const;
    bool reusable(const QString& base, const SavedQuestion& question) const;

    QString path_;
    QSet<QString> entries_;              // every name in the folder, in lower case
    QSet<QString> listed_;               // the names saves wrote here
    QMap<QString, QList<int>> numbered_; // for each stem, the numbers of its names in use
    QSet<QString> placed_;               // names (without ending) this save has given
    QStringList placedFiles_;
    QStringList unfinished_;
    QByteArray listBytes_;
    bool hadList_ = false;
};
