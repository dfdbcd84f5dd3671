#include "rtf_core/Reader.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {

// Real documents nest a few dozen groups; deeper ones only need their text read.
constexpr size_t MaxGroupDepth = 1024;
// Bytes beyond this are dropped and the name is kept cut short.
constexpr qsizetype MaxFontNameLength = 256;
constexpr int MaxUnicodeFallbackLength = 255;
constexpr int MaxCellBoundaries = 1024;

constexpr char16_t ReplacementCharacter = 0xFFFD;

// Returns 0 for a word that stands for no character, which handleTextWord takes as the sign to go
// on.
char16_t specialCharacter(Word word) {
    switch (word) {
    case Word::EmDash:
        return 0x2014;
    case Word::EnDash:
        return 0x2013;
    case Word::LeftQuote:
        return 0x2018;
    case Word::RightQuote:
        return 0x2019;
    case Word::LeftDoubleQuote:
        return 0x201C;
    case Word::RightDoubleQuote:
        return 0x201D;
    case Word::Bullet:
        return 0x2022;
    case Word::EmSpace:
        return 0x2003;
    case Word::EnSpace:
        return 0x2002;
    case Word::QuarterEmSpace:
        return 0x2005;
    case Word::ZeroWidthJoiner:
        return 0x200D;
    case Word::ZeroWidthNonJoiner:
        return 0x200C;
    case Word::LeftToRightMark:
        return 0x200E;
    case Word::RightToLeftMark:
        return 0x200F;
    case Word::Line:
        return QChar::LineSeparator;
    case Word::Tab:
        return u'\t';
    default:
        return 0;
    }
}

} // namespace

// Stops at the end of the input or when the outermost group closes, whichever comes first. It does
// not reset the reader's state, so a Reader reads its input once.
void Reader::read(DocumentSink& sink) {
    sink_ = &sink;
    for (Token token = tokenizer_.next(); token.type != TokenType::End && !finished_;
         token = tokenizer_.next())
        handle(token);

    // A file cut short still shows everything read so far.
    flushBytes();
    skipping_ = false;
    // Closing the open groups as their braces would have done finishes a text box, note, style or
    // picture that was cut off. Groups counted in overflowDepth_ are used up first.
    while (!groups_.empty())
        endGroup();
    flushSurrogate();
    sink_->finish(lastTextParagraph_, lastTextParagraph_.inTable);
}

// The order of the checks matters: a skipped group must not use up fallback characters, and
// swallowed tokens must not reach the handlers.
void Reader::handle(const Token& token) {
    if (groups_.empty()) {
        // Anything before the first brace is not part of the document.
        if (token.type == TokenType::GroupStart)
            groups_.emplace_back();
        return;
    }
    if (skipping_) {
        handleWhileSkipping(token);
        return;
    }
    if (swallowFallback(token))
        return;
    // Waiting bytes belong to the state they were read under. In "\f0 abc\f1" the text has to be
    // decoded before the second word changes the font.
    if (token.type != TokenType::Text && token.type != TokenType::HexByte)
        flushBytes();

    switch (token.type) {
    case TokenType::GroupStart:
        startGroup();
        break;
    case TokenType::GroupEnd:
        endGroup();
        break;
    case TokenType::ControlWord:
        handleWord(token);
        break;
    case TokenType::ControlSymbol:
        handleSymbol(token.symbol);
        break;
    case TokenType::Text:
        handleBytes(token.data);
        break;
    case TokenType::HexByte: {
        // A zero byte, which an escape of no hexadecimal digits gives, is no character.
        const char byte = char(token.byte);
        if (byte != 0)
            handleBytes(QByteArrayView(&byte, 1));
        break;
    }
    case TokenType::Binary:
        if (state().destination == Destination::Picture)
            picture_.appendBinary(token.data);
        break;
    case TokenType::End:
        break;
    }
}

// Only braces count here. Groups inside the skipped one are never put on the stack, so the brace
// met at depth 0 closes the skipped group itself, which is still there.
void Reader::handleWhileSkipping(const Token& token) {
    if (token.type == TokenType::GroupStart) {
        ++skipDepth_;
    } else if (token.type == TokenType::GroupEnd) {
        if (skipDepth_ > 0) {
            --skipDepth_;
        } else {
            skipping_ = false;
            endGroup();
        }
    }
}

// After \uN the next characters are the fallback for readers without Unicode; a control word,
// a \'hh escape or a text byte each count as one, and a brace ends the fallback.
bool Reader::swallowFallback(const Token& token) {
    if (fallbackLeft_ == 0)
        return false;
    switch (token.type) {
    case TokenType::GroupStart:
    case TokenType::GroupEnd:
    case TokenType::End:
        fallbackLeft_ = 0;
        return false;
    case TokenType::Text: {
        // With one character left to swallow, "-abc" loses the dash and "abc" is handled as usual.
        // The count is then 0, so the nested call to handle cannot come back here.
        const qsizetype swallowed = std::min<qsizetype>(fallbackLeft_, token.data.size());
        fallbackLeft_ -= int(swallowed);
        if (swallowed < token.data.size()) {
            Token rest = token;
            rest.data = token.data.sliced(swallowed);
            handle(rest);
        }
        return true;
    }
    default:
        --fallbackLeft_;
        return true;
    }
}

void Reader::startGroup() {
    // Groups past the limit are only counted, and endGroup takes them off the count before it pops
    // a real one.
    if (groups_.size() >= MaxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    GroupState child = state();
    // These belong to the one group and are not inherited, unlike its formatting and destination.
    child.ignorable = false;
    child.opening = Opening::Nothing;
    child.shapeTextRead = false;
    // Only a group directly inside the style sheet begins a style; groups within an entry inherit
    // StyleEntry and stay part of it.
    if (child.destination == Destination::StyleSheet) {
        child.destination = Destination::StyleEntry;
        styles_.beginStyle();
    }
    groups_.push_back(child);
}

void Reader::endGroup() {
    // Comes before the pop, since decoding needs the font of the group that is ending.
    flushBytes();
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    const GroupState ended = std::move(groups_.back());
    // Popped first, so whatever closing the group sets off sees the outer group as the current
    // state.
    groups_.pop_back();
    closeOpening(ended);
    closeDestination(ended, groups_.empty() ? nullptr : &groups_.back());
    if (groups_.empty())
        finished_ = true;
}

void Reader::closeDestination(const GroupState& ended, const GroupState* parent) {
    const Destination outer = parent ? parent->destination : Destination::Text;
    // A nested group inherits its destination, so only the group that introduced it, whose parent
    // has another, finishes it.
    if (ended.destination == outer)
        return;
    switch (ended.destination) {
    case Destination::FontTable:
        // Completes a last font name that no semicolon ended.
        finishFontName();
        sink_->tablesChanged();
        break;
    case Destination::ColorTable:
        sink_->tablesChanged();
        break;
    case Destination::StyleEntry:
        styles_.endStyle();
        break;
    case Destination::Picture:
        // A picture is shown only where visible text would be. Its data is dropped either way.
        if (parent && outer == Destination::Text && !parent->character.hidden)
            insertPicture();
        picture_ = Picture{};
        break;
    default:
        break;
    }
}

// The current group stays on the stack; handleWhileSkipping ends it at its closing brace.
void Reader::skipGroup() {
    skipping_ = true;
    skipDepth_ = 0;
}

void Reader::handleWord(const Token& token) {
    const WordUse use{lookupWord(token.name), token.hasParameter, token.parameter};
    GroupState& current = state();
    // After \* the first word decides: if it is not one that can be read, the whole group is left
    // out. The mark is cleared at once, so later words are not tested.
    if (current.ignorable) {
        current.ignorable = false;
        if (!isReadableAfterStar(use.word)) {
            skipGroup();
            return;
        }
    }
    // These words mean the same wherever they stand, so they are tried before those that depend on
    // the destination.
    if (handleDestinationWord(use.word) || handleApartWord(use.word))
        return;

    switch (current.destination) {
    case Destination::FontTable:
        handleFontTableWord(use);
        break;
    case Destination::ColorTable:
        handleColorTableWord(use);
        break;
    case Destination::StyleEntry:
        handleStyleEntryWord(use);
        break;
    case Destination::Picture:
        handlePictureWord(use);
        break;
    case Destination::Text:
    case Destination::UnicodeAlternative:
        handleTextWord(use);
        break;
    case Destination::StyleSheet:
    case Destination::Drawing:
        break;
    }
}

// Returns true when the word decided where the group's text goes.
bool Reader::handleDestinationWord(Word word) {
    Destination destination;
    switch (word) {
    case Word::FontTable:
        destination = Destination::FontTable;
        break;
    case Word::ColorTable:
        destination = Destination::ColorTable;
        break;
    case Word::StyleSheet:
        destination = Destination::StyleSheet;
        break;
    case Word::Picture:
        destination = Destination::Picture;
        break;
    case Word::Upr:
        destination = Destination::UnicodeAlternative;
        break;
    case Word::Ud:
        destination = Destination::Text;
        break;
    case Word::NonShapePicture:
    case Word::FieldInstruction:
    case Word::NestedTableFallback:
    case Word::SkippedDestination:
        skipGroup();
        return true;
    default:
        return false;
    }
    // A group sharing its state with an outer one cannot own a destination.
    if (overflowDepth_ > 0) {
        skipGroup();
        return true;
    }
    if (destination == Destination::Picture)
        picture_ = Picture{};
    state().destination = destination;
    return true;
}

// Formatting words are tried first, then words that stand for a character, and last those that act
// on the document, paragraph or table.
void Reader::handleTextWord(const WordUse& use) {
    GroupState& current = state();
    if (applyFormattingWord(use, current.character, current.paragraph))
        return;
    if (const char16_t special = specialCharacter(use.word)) {
        emitText(QStringView(&special, 1));
        return;
    }
    switch (use.word) {
    case Word::Ansi:
        documentCodePage_ = 1252;
        break;
    case Word::Mac:
        documentCodePage_ = 10000;
        break;
    case Word::Pc:
        documentCodePage_ = 437;
        break;
    case Word::Pca:
        documentCodePage_ = 850;
        break;
    case Word::AnsiCpg:
        if (use.parameter > 0)
            documentCodePage_ = std::min(use.parameter, MaxCodePage);
        break;
    case Word::Deff:
        fonts_.setDefaultFont(use.parameter);
        sink_->tablesChanged();
        break;
    case Word::Uc:
        // Kept in the group's state, so the former length returns when the group closes.
        current.unicodeFallbackLength = std::clamp(use.parameter, 0, MaxUnicodeFallbackLength);
        break;
    case Word::U:
        emitUnicode(use.parameter);
        // Set after the character is emitted; swallowFallback counts it down over the tokens that
        // follow.
        fallbackLeft_ = current.unicodeFallbackLength;
        break;
    case Word::Style:
        applyParagraphStyle(std::max(use.parameter, 0));
        break;
    case Word::CharacterStyle:
        if (const ResolvedStyle* style = styles_.characterStyle(std::max(use.parameter, 0)))
            applyStyleCharacter(style->character, current.character);
        break;
    case Word::Paragraph:
    case Word::Page:
    case Word::Section:
        endParagraph();
        break;
    case Word::FootnoteMark:
        emitNoteMark();
        break;
    case Word::Cell:
        // A lone surrogate has to land in the cell it was read in, so it goes out before the cell
        // closes.
        flushSurrogate();
        sink_->endCell(current.paragraph, current.character);
        break;
    case Word::NestedCell:
        flushSurrogate();
        sink_->endNestedCell(current.paragraph, current.character);
        break;
    case Word::Row:
        flushSurrogate();
        // The boundaries stay after the row, so a next row that does not reset them with
        // RowDefaults has the same ones.
        sink_->endRow(cellBoundaries_);
        break;
    case Word::RowDefaults:
        cellBoundaries_.clear();
        break;
    case Word::CellBoundary:
        // Boundaries past the limit are ignored, and positions are held between 0 and 126720.
        if (int(cellBoundaries_.size()) < MaxCellBoundaries)
            cellBoundaries_.push_back(std::clamp(use.parameter, 0, 4 * 31680));
        break;
    default:
        break;
    }
}

void Reader::applyParagraphStyle(int number) {
    const ResolvedStyle* style = styles_.paragraphStyle(number);
    GroupState& current = state();
    // With an unknown style only the number is noted, and the formatting stays as it was.
    if (!style) {
        current.paragraph.style = number;
        return;
    }
    // The style replaces the paragraph's properties as a whole, but being in a table comes from
    // the text around it, so those two values are carried over.
    const bool inTable = current.paragraph.inTable;
    const int tableLevel = current.paragraph.tableLevel;
    current.paragraph = style->paragraph;
    current.paragraph.inTable = inTable;
    current.paragraph.tableLevel = tableLevel;
    applyStyleCharacter(style->character, current.character);
}

void Reader::handleSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Escaped characters join the byte run and are decoded with it, while the symbols below go
        // out as Unicode directly. Earlier bytes were flushed by handle, so the order holds.
        handleBytes(QByteArrayView(&symbol, 1));
        break;
    case '~':
        emitText(u"\u00A0");
        break;
    case '_':
        emitText(u"\u2011");
        break;
    case '-':
        emitText(u"\u00AD");
        break;
    case '*':
        // Takes effect at the group's next control word, in handleWord.
        state().ignorable = true;
        break;
    default:
        break;
    }
}

void Reader::handleBytes(QByteArrayView bytes) {
    GroupState& current = state();
    switch (current.destination) {
    case Destination::Text:
        // Escaped text comes a byte at a time: appending a single character is far cheaper than
        // inserting a view of one.
        if (current.character.hidden)
            break;
        if (bytes.size() == 1)
            pendingBytes_.append(bytes.front());
        else
            pendingBytes_.append(bytes);
        // Nothing in a run of text and escapes changes where it goes, so the rest of the run is
        // taken here at once.
        tokenizer_.appendTextRun(pendingBytes_);
        break;
    case Destination::FontTable:
        // A semicolon ends each name, so one token may hold the end of one font and the start of
        // another.
        for (char c : bytes) {
            if (c == ';')
                finishFontName();
            else if (fontName_.size() < MaxFontNameLength)
                fontName_.append(c);
        }
        break;
    case Destination::ColorTable:
        // The colour values come from control words; in the text only the semicolon that ends an
        // entry counts.
        for (char c : bytes)
            if (c == ';')
                finishColour();
        break;
    case Destination::Picture:
        picture_.appendHexDigits(bytes);
        break;
    case Destination::StyleSheet:
    case Destination::StyleEntry:
    case Destination::UnicodeAlternative:
    case Destination::Drawing:
        break;
    }
}

// 8-bit text is decoded in runs, so that double-byte code pages see both bytes of a character.
void Reader::flushBytes() {
    // Also keeps state() from being called when the stack is empty, as at the end of read.
    if (pendingBytes_.isEmpty())
        return;
    const int codePage = fonts_.codePageFor(state().character.font, documentCodePage_);
    const QString text = decoders_.decode(codePage, pendingBytes_);
    // Emptied, not freed: the next run of text reuses the buffer.
    pendingBytes_.resize(0);
    emitText(text);
}

void Reader::emitText(QStringView text) {
    const GroupState& current = state();
    if (current.destination != Destination::Text || current.character.hidden)
        return;
    // A high surrogate still waiting here has lost its partner and goes out first as a replacement
    // character.
    flushSurrogate();
    sink_->appendText(text, current.character);
    // Remembered for read, which hands the paragraph of the last text to the sink's finish.
    lastTextParagraph_ = current.paragraph;
}

// \u takes a signed 16-bit value; characters beyond the BMP come as a surrogate pair in two
// \u words.
void Reader::emitUnicode(int value) {
    // Values above 32767 are written as negatives: -3913 becomes 61623, which is 0xF0B7.
    if (value < 0)
        value += 0x10000;
    // Zero is dropped without a trace; a value that does not fit 16 bits shows as a replacement
    // character.
    if (value <= 0 || value > 0xFFFF) {
        if (value != 0)
            emitText(QStringView(&ReplacementCharacter, 1));
        return;
    }
    const char16_t unit = char16_t(value);
    if (QChar::isHighSurrogate(unit)) {
        // Two high halves in a row: the earlier one can no longer be paired.
        flushSurrogate();
        highSurrogate_ = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (highSurrogate_ == 0) {
            emitText(QStringView(&ReplacementCharacter, 1));
            return;
        }
        const char16_t pair[] = {highSurrogate_, unit};
        highSurrogate_ = 0;
        emitText(QStringView(pair, 2));
        return;
    }
    emitText(QStringView(&unit, 1));
}

void Reader::flushSurrogate() {
    if (highSurrogate_ == 0)
        return;
    // Cleared first because emitText calls this method again.
    highSurrogate_ = 0;
    // Once the last group has closed there is no state to emit under, so the surrogate is dropped.
    if (!groups_.empty())
        emitText(QStringView(&ReplacementCharacter, 1));
}

void Reader::endParagraph() {
    flushSurrogate();
    const GroupState& current = state();
    if (current.destination != Destination::Text)
        return;
    // A text box standing in a table counts as inside it, even when its own paragraph is not
    // marked so.
    sink_->endParagraph(current.paragraph, current.character,
                        current.paragraph.inTable || current.textBoxInTable);
}

} // namespace rtf
