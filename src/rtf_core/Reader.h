#pragma once

#include "rtf_core/CodePages.h"
#include "rtf_core/ColorTable.h"
#include "rtf_core/ControlWords.h"
#include "rtf_core/DocumentSink.h"
#include "rtf_core/FontTable.h"
#include "rtf_core/GroupState.h"
#include "rtf_core/PictureData.h"
#include "rtf_core/StyleSheet.h"
#include "rtf_core/Tokenizer.h"

#include <QByteArray>

#include <vector>

namespace rtf {

// Interprets the tokens of one RTF file and hands text, paragraphs, tables and pictures to a
// DocumentSink. Groups live on an explicit stack, so nesting depth never reaches the machine
// stack.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : tokenizer_(bytes) {}

    void read(DocumentSink& sink);

    // The tables as read so far, which give the properties handed to the sink their meaning.
    const FontTable& fonts() const { return fonts_; }
    const ColorTable& colours() const { return colours_; }

private:
    GroupState& state() { return groups_.back(); }

    void handle(const Token& token);
    void handleWhileSkipping(const Token& token);
    bool swallowFallback(const Token& token);
    void startGroup();
    void endGroup();
    void closeDestination(const GroupState& ended, const GroupState* parent);
    void skipGroup();

    void handleWord(const Token& token);
    bool handleDestinationWord(Word word);
    bool handleApartWord(Word word);
    void openTextBox();
    void openNote();
    void closeOpening(const GroupState& ended);
    void emitNoteMark();
    GroupState* innermost(Opening opening);
    const GroupState* innermostText() const;
    void handleFontTableWord(const WordUse& use);
    void handleColorTableWord(const WordUse& use);
    void handleStyleEntryWord(const WordUse& use);
    void handlePictureWord(const WordUse& use);
    void handleTextWord(const WordUse& use);
    void handleSymbol(char symbol);
    void applyParagraphStyle(int number);

    void handleBytes(QByteArrayView bytes);
    void flushBytes();
    void emitText(QStringView text);
    void emitUnicode(int value);
    void flushSurrogate();
    void endParagraph();
    void finishFontName();
    void finishColour();
    void insertPicture();

    Tokenizer tokenizer_;
    DocumentSink* sink_ = nullptr;
    std::vector<GroupState> groups_;
    // Groups beyond the deepest kept on the stack share its state.
    int overflowDepth_ = 0;
    bool skipping_ = false;
    int skipDepth_ = 0;
    bool finished_ = false;

    int documentCodePage_ = 1252;
    QByteArray pendingBytes_;
    int fallbackLeft_ = 0;
    char16_t highSurrogate_ = 0;

    FontTable fonts_;
    int fontBeingDefined_ = 0;
    QByteArray fontName_;
    ColorTable colours_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colourGiven_ = false;
    StyleSheet styles_;
    TextDecoders decoders_;
    ParagraphProperties lastTextParagraph_;
    ParagraphProperties lastTextParagraphBeforeNote_;
    // Auto-numbered note marks so far; a note's own mark repeats the number of the last.
    int noteCount_ = 0;
    Picture picture_;
    std::vector<int> cellBoundaries_;
};

} // namespace rtf
