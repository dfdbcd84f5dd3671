/*
 * Puts formatting controls on a toolbar and keeps them in step with one text area. Control runs
 * both ways: the user's triggered and textActivated signals lead to mergeFormat, setAlignment,
 * toggleList or a picture insertion, while the text's signals lead to showCharFormat and
 * followCursor. Those two set the controls by calls that emit neither of the user's signals, so
 * showing a format never writes it back into the text. The bar holds the text area by reference,
 * so the text area must stay alive as long as the bar is used.
 */
#include "editor/widgets/RichTextToolBar.h"

#include "desktop/Desktop.h"
#include "desktop/HandlerBoundary.h"
#include "editor/desktop/EditorTitle.h"
#include "editor/widgets/EditorPictures.h"
#include "editor/widgets/QuestionTextEdit.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>

namespace {

// Width of the font box in characters, used by addFontBox in place of measuring the installed
// names.
constexpr int FontNameLength = 11;

} // namespace

RichTextToolBar::RichTextToolBar(QuestionTextEdit& edit, QWidget* parent)
    : QToolBar(QStringLiteral("Формат"), parent), edit_(edit) {
    // The order of these calls is the order on the bar, as each one adds at the end.
    addFontBox();
    addSizeBox();
    addSeparator();

    bold = addStyleToggle(QStringLiteral("Полужирный"), QStringLiteral("Ж"), "format-text-bold",
                          QKeySequence::Bold, [](QTextCharFormat& format, bool on) {
                              format.setFontWeight(on ? QFont::Bold : QFont::Normal);
                          });
    italic = addStyleToggle(QStringLiteral("Курсив"), QStringLiteral("К"), "format-text-italic",
                            QKeySequence::Italic,
                            [](QTextCharFormat& format, bool on) { format.setFontItalic(on); });
    underline =
        addStyleToggle(QStringLiteral("Подчёркнутый"), QStringLiteral("Ч"), "format-text-underline",
                       QKeySequence::Underline,
                       [](QTextCharFormat& format, bool on) { format.setFontUnderline(on); });
    addColourButton();
    addSeparator();

    addAlignmentButton();
    addSeparator();

    bulletList = addListToggle(QStringLiteral("Маркированный список"), QStringLiteral("•"),
                               "format-list-unordered", Qt::CTRL | Qt::SHIFT | Qt::Key_8,
                               QTextListFormat::ListDisc);
    numberedList = addListToggle(QStringLiteral("Нумерованный список"), QStringLiteral("1."),
                                 "format-list-ordered", Qt::CTRL | Qt::SHIFT | Qt::Key_7,
                                 QTextListFormat::ListDecimal);
    addSeparator();

    addPictureButton();

    // Both signals are needed: the character format can change while the cursor stays put, and a
    // move can reach a paragraph with another alignment or list though the characters look the
    // same.
    connect(&edit_, &QTextEdit::currentCharFormatChanged, this, &RichTextToolBar::showCharFormat);
    connect(&edit_, &QTextEdit::cursorPositionChanged, this, &RichTextToolBar::followCursor);
    // Shows the starting state. It uses both boxes, the toggles and the alignment button, so it
    // must come after all of them are made.
    followCursor();
}

void RichTextToolBar::addFontBox() {
    fontBox = new QFontComboBox(this);
    fontBox->setToolTip(QStringLiteral("Шрифт"));
    // As wide as a common family's name, not as the longest installed.
    fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontBox->setMinimumContentsLength(FontNameLength);
    addWidget(fontBox);
    // textActivated comes only from the user's choice. A signal for each change of the current
    // font would also fire when showCharFormat sets the box, and would write the shown font into
    // the text.
    connect(fontBox, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat format;
        // Only the family is set in this format, so merging it leaves size, weight and the other
        // properties of the text as they are.
        format.setFontFamilies({family});
        mergeFormat(format);
    });
}

void RichTextToolBar::addSizeBox() {
    sizeBox = new QComboBox(this);
    // Editable, so that sizes outside the standard list can be typed and also shown by
    // showCharFormat.
    sizeBox->setEditable(true);
    sizeBox->setToolTip(QStringLiteral("Размер"));
    for (int size : QFontDatabase::standardSizes())
        sizeBox->addItem(QString::number(size));
    addWidget(sizeBox);
    connect(sizeBox, &QComboBox::textActivated, this, [this](const QString& text) {
        const double points = text.toDouble();
        if (points <= 0)
            return;
        QTextCharFormat format;
        format.setFontPointSize(points);
        mergeFormat(format);
    });
}

QAction* RichTextToolBar::addStyleToggle(const QString& name, const QString& label,
                                         const char* icon, const QKeySequence& shortcut,
                                         void (*style)(QTextCharFormat&, bool)) {
    QAction* action = addFormatAction(name, label, icon, shortcut, true);
    // triggered, unlike toggled, is not emitted by setChecked, so showCharFormat can set the
    // button without changing the text. The flag is the state after the press. The style is a
    // plain function pointer, so the lambdas passed for it cannot capture anything.
    connect(action, &QAction::triggered, this, [this, style](bool on) {
        QTextCharFormat format;
        style(format, on);
        mergeFormat(format);
    });
    return action;
}

void RichTextToolBar::addColourButton() {
    colour =
        addFormatAction(QStringLiteral("Цвет текста…"), QStringLiteral("Цвет"), "format-text-color",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), false);
    onTriggered(colour, editorTitle(), [this] {
        // The dialog starts from the colour at the cursor. Without a chosen colour the text and
        // its history stay untouched.
        if (const std::optional<QColor> chosen = desktop().chooseColor(edit_.textColor())) {
            QTextCharFormat format;
            format.setForeground(*chosen);
            mergeFormat(format);
        }
    });
}

void RichTextToolBar::addAlignmentButton() {
    // One button for the four alignments, showing the paragraph's own, so that the bar keeps
    // every command in view on a laptop's half screen.
    alignment_ = new QActionGroup(this);
    auto* alignments = new QMenu(this);
    // Left and right are absolute, so they mean the same side in a right-to-left paragraph too;
    // without the flag Qt would swap them there.
    alignLeft = addAlignment(*alignments, QStringLiteral("По левому краю"), QStringLiteral("Влево"),
                             "format-justify-left", Qt::CTRL | Qt::Key_L,
                             Qt::AlignLeft | Qt::AlignAbsolute);
    alignCenter = addAlignment(*alignments, QStringLiteral("По центру"), QStringLiteral("Центр"),
                               "format-justify-center", Qt::CTRL | Qt::Key_E, Qt::AlignHCenter);
    alignRight = addAlignment(*alignments, QStringLiteral("По правому краю"),
                              QStringLiteral("Вправо"), "format-justify-right",
                              Qt::CTRL | Qt::Key_R, Qt::AlignRight | Qt::AlignAbsolute);
    alignJustify = addAlignment(*alignments, QStringLiteral("По ширине"), QStringLiteral("Ширина"),
                                "format-justify-fill", Qt::CTRL | Qt::Key_J, Qt::AlignJustify);
    alignmentButton = new QToolButton(this);
    alignmentButton->setMenu(alignments);
    // The button has no action of its own, so a click opens the menu at once.
    alignmentButton->setPopupMode(QToolButton::InstantPopup);
    alignmentButton->setToolTip(QStringLiteral("Выравнивание абзаца"));
    addWidget(alignmentButton);
    // The group's signal comes when the user picks an alignment, by menu or by shortcut. Checks
    // made by followCursor do not emit it, which is why that method calls showAlignment itself.
    connect(alignment_, &QActionGroup::triggered, this, &RichTextToolBar::showAlignment);
}

QAction* RichTextToolBar::addAlignment(QMenu& alignments, const QString& name, const QString& label,
                                       const char* icon, const QKeySequence& shortcut,
                                       Qt::Alignment alignment) {
    // Made without being added to the bar: the action shows in the menu only, while its shortcut
    // works through the text area.
    QAction* action = makeFormatAction(name, label, icon, shortcut, true);
    // An action group is exclusive by default: checking one alignment unchecks the one before, so
    // followCursor only has to check the right one.
    alignment_->addAction(action);
    alignments.addAction(action);
    connect(action, &QAction::triggered, this, [this, alignment] { setAlignment(alignment); });
    return action;
}

QAction* RichTextToolBar::addListToggle(const QString& name, const QString& label, const char* icon,
                                        const QKeySequence& shortcut, int style) {
    QAction* action = addFormatAction(name, label, icon, shortcut, true);
    // The button's new checked state is not used. toggleList decides by the list the cursor is in,
    // and followCursor then sets both list buttons to match the text.
    connect(action, &QAction::triggered, this, [this, style] { toggleList(style); });
    return action;
}

void RichTextToolBar::addPictureButton() {
    // Named for where the picture goes: the pane's other picture is shown under the text.
    picture = addFormatAction(QStringLiteral("Вставить картинку в текст, где стоит курсор"),
                              QStringLiteral("Картинка в текст…"), "insert-image",
                              Qt::CTRL | Qt::SHIFT | Qt::Key_I, false);
    // The label is shown even where the theme has an icon, as the icon alone would not tell this
    // picture from the one under the text.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(picture)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    onTriggered(picture, editorTitle(), [this] {
        if (const std::optional<QString> path = desktop().chooseImage(QString()))
            edit_.insertPicture(readPictureFile(*path));
    });
}

QAction* RichTextToolBar::addFormatAction(const QString& name, const QString& label,
                                          const char* icon, const QKeySequence& shortcut,
                                          bool checkable) {
    QAction* action = makeFormatAction(name, label, icon, shortcut, checkable);
    addAction(action);
    return action;
}

QAction* RichTextToolBar::makeFormatAction(const QString& name, const QString& label,
                                           const char* icon, const QKeySequence& shortcut,
                                           bool checkable) {
    // The desktop's icon where its theme has one, else a short label.
    auto* action = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), label, this);
    action->setShortcut(shortcut);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(name, shortcut.toString(QKeySequence::NativeText)));
    action->setCheckable(checkable);
    // The shortcuts work while the text or this bar has the focus, not in the grid.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut's context covers the widgets the action was added to and their children.
    // Without this line the shortcut would not work while the user types in the text.
    edit_.addAction(action);
    return action;
}

void RichTextToolBar::mergeFormat(const QTextCharFormat& format) {
    // Without a selection a word the cursor stands inside takes the format, as in word
    // processors; at a word's end only what is typed next does.
    QTextCursor cursor = edit_.textCursor();
    const QTextDocument& text = *edit_.document();
    // In "cat dog" position 1 lies between "c" and "a", so all of "cat" is formatted; position 3
    // has a space after it, so the word stays as it is. At the start of the text the position
    // before is -1, for which characterAt gives a null character, which is no letter.
    if (!cursor.hasSelection() && text.characterAt(cursor.position() - 1).isLetterOrNumber() &&
        text.characterAt(cursor.position()).isLetterOrNumber()) {
        cursor.select(QTextCursor::WordUnderCursor);
        cursor.mergeCharFormat(format);
    }
    // The selection, if any, and what is typed next: one undo step.
    edit_.mergeCurrentCharFormat(format);
    // A click in a box of the bar takes the focus; it goes back so that the user can type on at
    // once.
    edit_.setFocus();
}

void RichTextToolBar::setAlignment(Qt::Alignment alignment) {
    edit_.setAlignment(alignment);
    edit_.setFocus();
}

void RichTextToolBar::toggleList(int style) {
    QTextCursor cursor = edit_.textCursor();
    // The block makes leaving the list, which takes two changes, a single undo step.
    cursor.beginEditBlock();
    QTextList* const list = cursor.currentList();
    if (list && list->format().style() == QTextListFormat::Style(style)) {
        // Out of the list: the paragraph keeps its place, without the list's indent.
        QTextBlockFormat format = cursor.blockFormat();
        list->remove(cursor.block());
        format.setIndent(0);
        // The format was copied before the removal and still refers to the list; set unchanged, it
        // would put the paragraph back into it.
        format.setObjectIndex(-1);
        cursor.setBlockFormat(format);
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::Style(style));
        // In a list of another style the whole list changes, not just this paragraph. A new list
        // is made only where there was none.
        if (list)
            list->setFormat(format);
        else
            cursor.createList(format);
    }
    cursor.endEditBlock();
    // A list change need not move the cursor, so the buttons are updated here rather than by the
    // cursor's signal.
    followCursor();
    edit_.setFocus();
}

void RichTextToolBar::showCharFormat(const QTextCharFormat& format) {
    // What the format leaves open comes from the text's own font.
    const QFont font = format.font().resolve(edit_.document()->defaultFont());
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
    underline->setChecked(font.underline());
    fontBox->setCurrentFont(font);
    // The number is shown without needless zeros: 12 points as "12", 10.5 as "10.5".
    sizeBox->setCurrentText(QString::number(font.pointSizeF()));
}

void RichTextToolBar::followCursor() {
    showCharFormat(edit_.currentCharFormat());
    const Qt::Alignment alignment = edit_.alignment();
    // Tests single bits, so an added absolute flag does not matter. Whatever is neither centred,
    // right nor justified counts as left, so one alignment is checked in every case and
    // checkedAction below is not null.
    if (alignment & Qt::AlignHCenter)
        alignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        alignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        alignJustify->setChecked(true);
    else
        alignLeft->setChecked(true);
    showAlignment(alignment_->checkedAction());
    const QTextList* list = edit_.textCursor().currentList();
    // Outside a list the style is undefined, which matches neither button. A list of a third
    // style, such as circles, also leaves both unchecked.
    const QTextListFormat::Style style =
        list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    bulletList->setChecked(style == QTextListFormat::ListDisc);
    numberedList->setChecked(style == QTextListFormat::ListDecimal);
}

void RichTextToolBar::showAlignment(const QAction* chosen) {
    // iconText falls back to the action's short label when no icon text is set, so the button has
    // something to show where the theme lacks the icon.
    alignmentButton->setIcon(chosen->icon());
    alignmentButton->setText(chosen->iconText());
}
