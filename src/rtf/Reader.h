#pragma once

#include "rtf/CodePages.h"
#include "rtf/ColorTable.h"
#include "rtf/ControlWords.h"
#include "rtf/DocumentBuilder.h"
#include "rtf/FontTable.h"
#include "rtf/Formats.h"
#include "rtf/GroupState.h"
#include "rtf/Pictures.h"
#include "rtf/StyleSheet.h"
#include "rtf/Tokenizer.h"

#include <QByteArray>

#include <vector>

class QTextDocument;

namespace rtf {

// Interprets the tokens of one RTF file and hands text, paragraphs, tables and pictures to a
// DocumentBuilder. Groups live on an explicit stack, so nesting depth never reaches the
// machine stack.
class Reader {
public:
    Reader(QByteArrayView bytes, QTextDocument& document);

    void read();

private:
    GroupState& state() { return m_groups.back(); }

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

    Tokenizer m_tokenizer;
    QTextDocument& m_document;
    std::vector<GroupState> m_groups;
    // Groups beyond the deepest kept on the stack share its state.
    int m_overflowDepth = 0;
    bool m_skipping = false;
    int m_skipDepth = 0;
    bool m_finished = false;

    int m_documentCodePage = 1252;
    QByteArray m_pendingBytes;
    int m_fallbackLeft = 0;
    char16_t m_highSurrogate = 0;

    FontTable m_fonts;
    int m_fontBeingDefined = 0;
    QByteArray m_fontName;
    ColorTable m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;
    StyleSheet m_styles;
    TextDecoders m_decoders;
    Formats m_formats;
    DocumentBuilder m_builder;
    ParagraphProperties m_lastTextParagraph;
    ParagraphProperties m_lastTextParagraphBeforeNote;
    // Auto-numbered note marks so far; a note's own mark repeats the number of the last.
    int m_noteCount = 0;
    Picture m_picture;
    int m_pictureCount = 0;
    std::vector<int> m_cellBoundaries;
};

} // namespace rtf
