#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QToolButton;

// What a base without topics or costs shows where its grid will be: how to begin, with the
// commands that do it at hand, and how far the base has come.
class StartGuide : public QWidget {
    Q_OBJECT
public:
    StartGuide(QAction* addTopic, QAction* addCost, QAction* importTable,
               QWidget* parent = nullptr);

    // The steps done so far.
    void follow(int topicCount, int costCount);

    // The button that gives the command, or nullptr.
    QToolButton* buttonFor(const QAction* command) const;

private:
    QLabel* topicsDone_ = nullptr;
    QLabel* costsDone_ = nullptr;
};
