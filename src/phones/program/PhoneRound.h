#pragma once

#include <QObject>

class JoinWindow;
class OutsideAnswers;

namespace phones {

class PhoneServer;

// The one place that knows both the game's window and the phones: the round as the window plays
// it goes out to the phones, a phone's answer goes into the window, and the phone is told what
// became of it. Every call from one side into the other runs through the handler boundary, so
// that a failure is shown and never crosses the event loop.
class PhoneRound : public QObject {
    Q_OBJECT
public:
    PhoneRound(OutsideAnswers& outside, PhoneServer& server, JoinWindow& joinWindow,
               QObject* parent = nullptr);

private:
    void offer(int team, int answer, int serial);

    OutsideAnswers& outside_;
    PhoneServer& server_;
};

} // namespace phones
