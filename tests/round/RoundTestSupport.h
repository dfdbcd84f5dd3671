#pragma once

#include "fakes/GameFixture.h"
#include "game/state/GameState.h"
#include "game_window/controls/QuestionButton.h"
#include "game_window/controls/RadioGroup.h"
#include "game_window/window/WindowLayout.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// A base under folder with one topic per name and one column per cost. Every question is a
// UTF-8 text "Вопрос r.c" in qr_c.txt, right answer `right`. Gives the base file's path.
inline QString writeBase(const GameFixture& fixture, const QString& folder,
                         const QStringList& topics, const QList<int>& costs, int right = 1) {
    QByteArray base = QByteArray::number(topics.size()) + "\r\n";
    for (const QString& topic : topics)
        base += topic.toUtf8() + "\r\n";
    base += QByteArray::number(costs.size()) + "\r\n";
    for (int cost : costs)
        base += QByteArray::number(cost) + "\r\n";
    for (int row = 1; row <= topics.size(); ++row) {
        for (int column = 1; column <= costs.size(); ++column) {
            const QString name = QStringLiteral("q%1_%2.txt").arg(row).arg(column);
            fixture.write(folder + u'/' + name,
                          QStringLiteral("Вопрос %1.%2").arg(row).arg(column).toUtf8());
            base += name.toUtf8() + "\r\n" + QByteArray::number(right) + "\r\n";
        }
    }
    return fixture.write(folder + QStringLiteral("/base.txt"), base);
}

// A base file of exactly these lines, for shapes that writeBase cannot make.
inline QString writeBaseLines(const GameFixture& fixture, const QString& folder,
                              const QStringList& lines) {
    return fixture.write(folder + QStringLiteral("/base.txt"),
                         (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
}

inline QuestionButton* slotButton(int row, int column) {
    return GameLayout.QuestButtons[row][column];
}

inline int questionButtonCount(const TForm1& form) {
    return int(form.findChildren<QuestionButton*>().size());
}

// Clicks the group's choice for answer number `answer` on its indicator, as a player would.
inline void pick(RadioGroup* group, int answer) {
    for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
        if (radio->text() != QString::number(answer))
            continue;
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        QTest::mouseClick(radio, Qt::LeftButton, {}, indicator.center());
        return;
    }
    QFAIL("the group has no such choice");
}

inline void clickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shows the window so that clicks reach its controls as they would on screen.
inline bool showForm(GameFixture& fixture) {
    fixture.form->show();
    return QTest::qWaitForWindowExposed(fixture.form.get());
}
