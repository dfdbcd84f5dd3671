#pragma once

#include "phones/session/PhoneRoom.h"

#include <QObject>

#include <optional>

class JoinWindow;
class OutsideAnswers;

namespace phones {

class PhoneServer;

// The one place that knows both the game's window and the phones: the round as the window plays
// it goes out to the phones, and a phone's answer goes to the window, which alone decides whether
// it is taken. Every call from one side into the other runs through the handler boundary, so
// that a failure is shown and never crosses the event loop.
class PhoneRound : public QObject {
    Q_OBJECT
public:
    PhoneRound(OutsideAnswers& outside, PhoneRoom& room, PhoneServer& server,
               JoinWindow& joinWindow, QObject* parent = nullptr);
    ~PhoneRound() override;

    // Whether the phones show the open question's text and picture, or only its number, topic
    // and cost. For this run only; at once for the open question too.
    void showQuestions(bool show);

private:
    AnswerVerdict judge(int team, int answer, int serial);
    void questionOpened(int serial, int number, const QString& topic, int cost);
    // Sends the question to the room through send, with its text and picture when they are shown.
    void sendQuestion(const PhoneQuestion& question, void (PhoneRoom::*send)(const PhoneQuestion&));

    OutsideAnswers& outside_;
    PhoneRoom& room_;
    PhoneServer& server_;
    bool showQuestions_ = true;
    std::optional<PhoneQuestion> open_;
};

} // namespace phones
