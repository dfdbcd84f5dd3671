#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>

namespace phones {

// Wrong typed codes per client address. Six characters of a 22-letter alphabet leave about 10^8
// codes; at five tries a minute no one in a lesson's length comes near one of the four. A right
// code clears nothing, so a pupil who knows his own team's code cannot use it to keep guessing
// the others'. Time is passed in, so the rule is tested without a clock.
class CodeAttempts {
public:
    using Clock = std::chrono::milliseconds;
    static constexpr int MaxWrong = 5;
    static constexpr Clock Window = std::chrono::minutes(1);
    static constexpr Clock Wait = std::chrono::minutes(1);

    // False while the address must wait: MaxWrong wrong codes came within Window, and the last
    // of them is less than Wait ago.
    bool allowed(const QString& address, Clock now) const;
    void recordWrong(const QString& address, Clock now);

private:
    void forgetOld(Clock now);

    QHash<QString, QList<Clock>> wrong_;
};

} // namespace phones
