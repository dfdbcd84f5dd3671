/*
 * Chooses names for the question files of one save and keeps the list that tells its own files
 * from foreign ones. The constructor takes one snapshot of the folder and its list; later answers
 * about names in use rest on that and on the names given since, so one object serves one save.
 * place() looks for files it can keep, then for a free name; it writes nothing itself and says
 * through Placement.write whether the caller must. listedWithPlaced() is complete only after the
 * last place().
 */
#include "question_base/model/QuestionFolder.h"

#include "question_base/model/FileSystem.h"
#include "question_base/model/SaveLayout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString PictureEnding = QStringLiteral(".bmp");

QString numbered(const QString& stem, int number) {
    return number == 1 ? stem : stem + u'_' + QString::number(number);
}

QString listPath(const QString& folder) {
    return folder + u'/' + QString::fromLatin1(SavedFilesList);
}

} // namespace

QuestionFolder::QuestionFolder(const QString& path) : path_(path) {
    // "reki-10_2.txt" gives the stem "reki-10" and the number 2, "reki-10.txt" the number 1,
    // matching what numbered() builds. The limit of six digits keeps toInt() from overflowing.
    static const QRegularExpression ownName(
        QStringLiteral("^([a-z0-9-]+?)(?:_([0-9]{1,6}))?\\.(rtf|txt|bmp)$"));
    for (const QString& name : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot)) {
        entries_.insert(name.toLower());
        if (isUnfinishedWrite(name))
            unfinished_.append(name);
        if (const QRegularExpressionMatch match = ownName.match(name.toLower()); match.hasMatch())
            numbered_[match.captured(1)].append(
                match.captured(2).isEmpty() ? 1 : match.captured(2).toInt());
    }
    QFile list(listPath(path));
    hadList_ = list.open(QIODevice::ReadOnly);
    if (hadList_) {
        listBytes_ = list.readAll();
        for (const QByteArray& line : listBytes_.split('\n'))
            if (!line.isEmpty())
                listed_.insert(QString::fromUtf8(line));
    }
}

// The list is asked first, so a file that no save wrote is not kept even when its bytes are equal.
// Comparing sizes spares reading a file that cannot match.
bool QuestionFolder::holds(const QString& name, const QByteArray& bytes) const {
    QFile file(path_ + u'/' + name);
    return listed_.contains(name) && file.size() == bytes.size() &&
           file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// Any of the three endings takes the name, whatever the question itself needs, so two questions
// cannot end up sharing one base name.
bool QuestionFolder::occupied(const QString& base) const {
    return placed_.contains(base) || entries_.contains(base + QStringLiteral(".rtf")) ||
           entries_.contains(base + QStringLiteral(".txt")) ||
           entries_.contains(base + PictureEnding);
}

bool QuestionFolder::reusable(const QString& base, const SavedQuestion& question) const {
    if (placed_.contains(base) || !holds(base + question.textEnding(), question.text))
        return false;
    // A picture beside the text shows in the game, so a question without one needs none there.
    return question.picture.isEmpty() ? !entries_.contains(base + PictureEnding)
                                      : holds(base + PictureEnding, question.picture);
}

QuestionFolder::Placement QuestionFolder::place(const QString& stem,
                                                const SavedQuestion& question) {
    Placement placement;
    QString base;
    for (int number : numbered_.value(stem)) {
        if (reusable(numbered(stem, number), question)) {
            base = numbered(stem, number);
            break;
        }
    }
    if (base.isEmpty()) {
        int number = 1;
        // With "reki-10" and "reki-10_2.bmp" in the folder, the new question gets "reki-10_3".
        while (occupied(numbered(stem, number)))
            ++number;
        base = numbered(stem, number);
        placement.write = true;
    }
    placed_.insert(base);
    placement.text = base + question.textEnding();
    placedFiles_.append(placement.text);
    if (!question.picture.isEmpty()) {
        placement.picture = base + PictureEnding;
        placedFiles_.append(placement.picture);
    }
    return placement;
}

QStringList QuestionFolder::listedWithPlaced() const {
    QSet<QString> names = listed_;
    for (const QString& name : placedFiles_)
        names.insert(name);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

QStringList QuestionFolder::unfinishedWrites() const {
    return unfinished_;
}

void QuestionFolder::writeList(const QStringList& names) const {
    writeFileDurably(listPath(path_), names.join(u'\n').toUtf8() + (names.isEmpty() ? "" : "\n"));
}

// An empty list and a missing one both leave listBytes_ empty; hadList_ tells them apart.
void QuestionFolder::restoreList() const {
    if (hadList_)
        writeFileDurably(listPath(path_), listBytes_);
    else
        removeFile(listPath(path_));
}
