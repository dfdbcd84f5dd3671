#pragma once

#include <QPushButton>

// A question's button in the grid. Besides its integer tag it keeps the slot (row, column) it
// serves, which tells the question apart where the tag cannot.
class QuestionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    int tag = 0;
    int row = 0;
    int column = 0;
};
