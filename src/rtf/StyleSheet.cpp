/*
 * Keeps each style as the formatting words of its definition and turns them into properties when
 * the style is first asked for. beginStyle(), setStyle() and record() fill one current style, and
 * endStyle() files it by kind and number. resolve() replays the words and caches the result, so a
 * base may be defined after the styles built on it, but a base that changes after resolving goes
 * unnoticed.
 */
#include "rtf/StyleSheet.h"

#include <algorithm>

namespace rtf {

namespace {

// Real stylesheets use a few dozen words per style and chains of a few bases; the bounds keep
// hostile ones linear.
constexpr size_t maxWordsPerStyle = 256;
constexpr int maxBaseChain = 16;

// A style value equal to the default counts as not set and leaves the text's own value alone.
template <typename T> void takeIfSet(const T& styleValue, const T& defaultValue, T& value) {
    if (styleValue != defaultValue)
        value = styleValue;
}

} // namespace

// A definition that names no number is filed as paragraph style 0.
void StyleSheet::beginStyle() {
    m_current = Style{};
    m_currentKind = Kind::Paragraph;
    m_currentNumber = 0;
}

void StyleSheet::setStyle(Kind kind, int number) {
    m_currentKind = kind;
    m_currentNumber = number;
}

void StyleSheet::record(const WordUse& use) {
    if (m_current.words.size() < maxWordsPerStyle)
        m_current.words.push_back(use);
}

void StyleSheet::endStyle() {
    switch (m_currentKind) {
    case Kind::Paragraph:
        // A repeated number replaces the earlier style, cached result included.
        m_paragraphStyles[m_currentNumber] = std::move(m_current);
        break;
    case Kind::Character:
        m_characterStyles[m_currentNumber] = std::move(m_current);
        break;
    case Kind::Other:
        break;
    }
    m_current = Style{};
}

const ResolvedStyle* StyleSheet::resolve(Styles& styles, int number) {
    const auto found = styles.find(number);
    if (found == styles.end())
        return nullptr;
    Style& style = found->second;
    if (style.resolved)
        return &style.result;

    // Walk to the root base, stopping at a cycle or an overlong chain.
    std::vector<const Style*> chain{&style};
    // Starts with the style itself, so a style based on itself stops at once. The chain limit
    // counts it too, which leaves room for 15 bases.
    std::vector<int> visited{number};
    for (int base = style.basedOn; int(chain.size()) < maxBaseChain;) {
        if (std::find(visited.begin(), visited.end(), base) != visited.end())
            break;
        const auto baseFound = styles.find(base);
        // An unknown base ends the chain; the styles found so far still apply.
        if (baseFound == styles.end())
            break;
        visited.push_back(base);
        chain.push_back(&baseFound->second);
        base = baseFound->second.basedOn;
    }

    ResolvedStyle result;
    // The chain runs from the style to its root, so it is replayed backwards to let nearer styles
    // override. If 3 is based on 1 and 1 on 0, the words apply in the order 0, 1, 3.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const WordUse& use : (*it)->words)
            applyFormattingWord(use, result.character, result.paragraph);
    result.paragraph.style = number;
    style.result = result;
    style.resolved = true;
    return &style.result;
}

void applyStyleCharacter(const CharacterProperties& style, CharacterProperties& character) {
    const CharacterProperties defaults;
    takeIfSet(style.font, defaults.font, character.font);
    takeIfSet(style.fontSizeHalfPoints, defaults.fontSizeHalfPoints, character.fontSizeHalfPoints);
    takeIfSet(style.foreground, defaults.foreground, character.foreground);
    takeIfSet(style.background, defaults.background, character.background);
    takeIfSet(style.highlight, defaults.highlight, character.highlight);
    takeIfSet(style.bold, defaults.bold, character.bold);
    takeIfSet(style.italic, defaults.italic, character.italic);
    takeIfSet(style.strikeOut, defaults.strikeOut, character.strikeOut);
    takeIfSet(style.hidden, defaults.hidden, character.hidden);
    takeIfSet(style.underline, defaults.underline, character.underline);
    takeIfSet(style.vertical, defaults.vertical, character.vertical);
}

} // namespace rtf
