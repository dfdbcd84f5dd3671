#pragma once

#include "rtf_core/PictureData.h"
#include "rtf_core/Properties.h"

#include <QStringView>

#include <vector>

namespace rtf {

// Where the reader puts what it reads, in reading order: text with the properties it is set in,
// pictures, and the ends of paragraphs, table cells, rows and notes. One sink builds the document
// the game shows, another only its plain text; both give a document the same shape.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;

    virtual void appendText(QStringView text, const CharacterProperties& character) = 0;
    // False when the picture shows nothing, so that it is no content of its paragraph.
    virtual bool appendPicture(const Picture& picture) = 0;
    // Some text or a picture has come since the last paragraph ended.
    virtual bool paragraphStarted() const = 0;

    // A note interrupts the paragraph it is anchored in, which goes on when the note ends.
    virtual void beginNote() = 0;
    virtual void endNote(const ParagraphProperties& paragraph, const CharacterProperties& mark) = 0;
    virtual bool inNote() const = 0;

    virtual void endParagraph(const ParagraphProperties& paragraph, const CharacterProperties& mark,
                              bool inTable) = 0;
    virtual void endCell(const ParagraphProperties& paragraph, const CharacterProperties& mark) = 0;
    // Ends a paragraph inside a cell of a nested table, keeping it in the outer cell.
    virtual void endNestedCell(const ParagraphProperties& paragraph,
                               const CharacterProperties& mark) = 0;
    virtual void endRow(const std::vector<int>& cellBoundaries) = 0;
    // The end of the file: an unfinished paragraph ends in the last text's paragraph.
    virtual void finish(const ParagraphProperties& paragraph, bool inTable) = 0;

    // The font or colour table changed, and with it what earlier properties mean.
    virtual void tablesChanged() {}
};

} // namespace rtf
