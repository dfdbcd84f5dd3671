/*
 * Builds a page of first steps around three actions handed in by the caller. The buttons only
 * present those actions, so a click triggers the very command the action stands for. follow
 * rewrites the two progress lines and can be called again with any counts; the constructor calls
 * it once with zeros. The shortcuts are written into the text during construction, so the actions
 * must have them by then.
 */
#include "editor/widgets/StartGuide.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* commandButton(QAction* command, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // The button takes its text, tooltip and enabled state from the action and follows later
    // changes. buttonFor also finds it by this action.
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Fills the grid's first column, so the buttons are equally wide whatever their text.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QString shortcutOf(const QAction* command) {
    return command->shortcut().toString(QKeySequence::NativeText);
}

} // namespace

StartGuide::StartGuide(QAction* addTopic, QAction* addCost, QAction* importTable, QWidget* parent)
    : QWidget(parent) {
    auto* heading = new QLabel(QStringLiteral("Как начать"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scaled from the widget's own font: 10 points become 13.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    topicsDone_ = new QLabel(this);
    costsDone_ = new QLabel(this);
    auto* steps = new QGridLayout;
    // Spare width goes to the explanations, not to the buttons.
    steps->setColumnStretch(1, 1);
    steps->addWidget(commandButton(addTopic, this), 0, 0);
    steps->addWidget(wrapped(QStringLiteral("%1: тема станет строкой сетки, например «География».")
                                 .arg(shortcutOf(addTopic)),
                             this),
                     0, 1);
    steps->addWidget(topicsDone_, 1, 1);
    steps->addWidget(commandButton(addCost, this), 2, 0);
    steps->addWidget(wrapped(QStringLiteral("%1: стоимость станет столбцом: столько ходов "
                                            "получит команда за верный ответ.")
                                 .arg(shortcutOf(addCost)),
                             this),
                     2, 1);
    steps->addWidget(costsDone_, 3, 1);
    steps->addWidget(commandButton(importTable, this), 4, 0);
    steps->addWidget(
        wrapped(QStringLiteral("или сразу вся база из таблицы XLSX, ODS или CSV: по строке на "
                               "вопрос, с темой, стоимостью и ответами."),
                this),
        4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(wrapped(QStringLiteral("Вопросы встают в сетку: строка на тему, столбец на "
                                             "стоимость. Сетка появится, когда в базе будут и "
                                             "темы, и стоимости."),
                              this));
    layout->addLayout(steps);
    layout->addWidget(
        wrapped(QStringLiteral("Потом щёлкните клетку сетки и напишите её вопрос."), this));
    // Takes the spare height, so the steps stay together at the top.
    layout->addStretch();
    follow(0, 0);
}

void StartGuide::follow(int topicCount, int costCount) {
    topicsDone_->setText(topicCount > 0 ? QStringLiteral("Тем в базе: %1.").arg(topicCount)
                                        : QStringLiteral("Тем пока нет."));
    costsDone_->setText(costCount > 0 ? QStringLiteral("Стоимостей в базе: %1.").arg(costCount)
                                      : QStringLiteral("Стоимостей пока нет."));
}

QToolButton* StartGuide::buttonFor(const QAction* command) const {
    // Works because commandButton's buttons are children of this widget. An action without a
    // button here gives nullptr.
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->defaultAction() == command)
            return button;
    return nullptr;
}
