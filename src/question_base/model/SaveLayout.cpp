/*
 * Turns titles and topics into lower-case ASCII names for folders and files. Both name builders go
 * through asciiName(), which maps one character at a time with transliterated() and joins words by
 * single hyphens. The results hold no underscore, which leaves it free to set off the number that
 * QuestionFolder adds.
 */
#include "question_base/model/SaveLayout.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr int FolderNameLength = 40;
constexpr int TopicNameLength = 40;

QString transliterated(QChar letter) {
    static const QHash<QChar, QString> table = [] {
        const char16_t* cyrillic = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяіїєґў";
        const char* latin[] = {"a", "b",  "v",  "g",  "d",  "e",  "e",    "zh", "z", "i",
                               "y", "k",  "l",  "m",  "n",  "o",  "p",    "r",  "s", "t",
                               "u", "f",  "kh", "ts", "ch", "sh", "shch", "",   "y", "",
                               "e", "yu", "ya", "i",  "yi", "ye", "g",    "u"};
        QHash<QChar, QString> map;
        // The two arrays run in parallel, so a letter added to one needs its spelling at the same
        // position in the other.
        for (int k = 0; cyrillic[k] != 0; ++k)
            map.insert(QChar(cyrillic[k]), QString::fromLatin1(latin[k]));
        return map;
    }();
    const QChar lower = letter.toLower();
    if (const auto found = table.constFind(lower); found != table.constEnd())
        return *found;
    // Accented Latin letters keep their base letter: "é" gives "e".
    QString plain;
    // Decomposition can bring capitals back, as "™" becomes "TM", so each part is lowered again;
    // combining accents fall to the ASCII test.
    for (QChar part : QString(lower).normalized(QString::NormalizationForm_KD))
        if (part.isLetterOrNumber() && part.unicode() < 128)
            plain += part.toLower();
    return plain;
}

} // namespace

QString asciiName(const QString& text, int maxLength) {
    QString name;
    bool gap = false;
    for (QChar character : text) {
        const QString part = transliterated(character);
        if (part.isEmpty()) {
            // Hard and soft signs leave no mark; anything else that is not a letter parts words.
            gap = gap || !character.isLetter();
            continue;
        }
        // The hyphen waits for the next usable character, so none stands at either end: "Что?
        // Где?" gives "chto-gde".
        if (gap && !name.isEmpty())
            name += u'-';
        gap = false;
        name += part;
    }
    if (name.size() > maxLength) {
        name.truncate(maxLength);
        // The cut can fall just behind a hyphen.
        while (name.endsWith(u'-'))
            name.chop(1);
    }
    return name;
}

QString questionFolderName(const QString& baseFile) {
    const QString name = asciiName(QFileInfo(baseFile).completeBaseName(), FolderNameLength);
    // Different titles can give one folder: "Quiz 1.txt" and "quiz-1.txt" both lead to
    // "quiz-1-questions".
    return (name.isEmpty() ? QStringLiteral("base") : name) + QStringLiteral("-questions");
}

QString questionFileStem(const QString& topic, int cost) {
    QString name = asciiName(topic, TopicNameLength);
    if (name.isEmpty())
        name = QStringLiteral("q");
    // A cost of -5 gives "reki-minus5". Widening before the negation keeps the lowest int from
    // overflowing.
    return name + u'-' +
           (cost < 0 ? QStringLiteral("minus%1").arg(-qint64(cost)) : QString::number(cost));
}

bool isContentHashName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^q[0-9a-f]{16}\\.(rtf|txt|bmp)$"));
    return pattern.match(fileName).hasMatch();
}
