#include "rtf_core/Reader.h"

// Text that word processors keep apart from the body's flow: the text boxes of shapes and of
// old-style drawing objects, which show where the shape stands, and footnotes and endnotes,
// which follow the document's last paragraph.
namespace rtf {

namespace {

// Shapes stand in the body's text or in another shape; anywhere else they mean nothing.
bool showsText(Destination destination) {
    return destination == Destination::Text || destination == Destination::Drawing;
}

} // namespace

// Returns true when the word began or ended such text, or decided to leave it out.
bool Reader::handleApartWord(Word word) {
    switch (word) {
    case Word::Shape:
    case Word::ShapeInstructions:
    case Word::DrawingObject:
    case Word::ShapeText:
    case Word::DrawingTextBox:
    case Word::ShapeResult:
    case Word::Footnote:
        break;
    default:
        return false;
    }
    // A group sharing its state with an outer one cannot begin anything of its own.
    if (overflowDepth_ > 0) {
        skipGroup();
        return true;
    }
    GroupState& current = state();
    switch (word) {
    case Word::Shape:
        if (current.opening == Opening::Nothing)
            current.opening = Opening::Shape;
        break;
    case Word::ShapeInstructions:
    case Word::DrawingObject:
        if (showsText(current.destination))
            current.destination = Destination::Drawing;
        else
            skipGroup();
        break;
    case Word::ShapeText:
    case Word::DrawingTextBox:
        openTextBox();
        break;
    case Word::ShapeResult:
        // What a shape shows to readers that know no shapes; its text box was shown already.
        if (const GroupState* shape = innermost(Opening::Shape); shape && shape->shapeTextRead)
            skipGroup();
        break;
    default:
        openNote();
        break;
    }
    return true;
}

void Reader::openTextBox() {
    GroupState& current = state();
    if (!showsText(current.destination) || current.opening != Opening::Nothing) {
        skipGroup();
        return;
    }
    // A group of shapes repeats its boxes in its own result, so every shape around the box has
    // now been shown.
    for (GroupState& group : groups_)
        if (group.opening == Opening::Shape)
            group.shapeTextRead = true;
    // The box's paragraphs stand where the shape does: the paragraph begun before it ends.
    flushSurrogate();
    const GroupState* standing = innermostText();
    const bool standsInTable =
        standing && (standing->paragraph.inTable || standing->textBoxInTable);
    if (standing && sink_->paragraphStarted())
        sink_->endParagraph(standing->paragraph, standing->character, standsInTable);
    current.destination = Destination::Text;
    current.opening = Opening::TextBox;
    current.textBoxInTable = standsInTable;
}

void Reader::openNote() {
    GroupState& current = state();
    // Notes inside notes have nowhere to go; Word writes none.
    if (current.destination != Destination::Text || current.opening != Opening::Nothing ||
        sink_->inNote()) {
        skipGroup();
        return;
    }
    flushSurrogate();
    current.opening = Opening::Note;
    lastTextParagraphBeforeNote_ = lastTextParagraph_;
    sink_->beginNote();
}

void Reader::closeOpening(const GroupState& ended) {
    switch (ended.opening) {
    case Opening::TextBox:
        if (sink_->paragraphStarted())
            sink_->endParagraph(ended.paragraph, ended.character,
                                ended.paragraph.inTable || ended.textBoxInTable);
        break;
    case Opening::Note:
        sink_->endNote(ended.paragraph, ended.character);
        lastTextParagraph_ = lastTextParagraphBeforeNote_;
        break;
    case Opening::Shape:
    case Opening::Nothing:
        break;
    }
}

// An automatic note mark: in the text it counts the notes, in the note it repeats their count.
void Reader::emitNoteMark() {
    if (!sink_->inNote())
        ++noteCount_;
    if (noteCount_ > 0)
        emitText(QString::number(noteCount_));
}

GroupState* Reader::innermost(Opening opening) {
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group)
        if (group->opening == opening)
            return &*group;
    return nullptr;
}

const GroupState* Reader::innermostText() const {
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group)
        if (group->destination == Destination::Text)
            return &*group;
    return nullptr;
}

} // namespace rtf
