/*
 * Gathers the formatting words of a style while its definition is read and replays them when the
 * style is first asked for. beginStyle() comes first, then setStyle(), setBasedOn() and record()
 * in any order, then endStyle(), which files the style by kind and number. resolve() caches its
 * result inside the style.
 */
#include "rtf_core/StyleSheet.h"

#include <algorithm>

namespace rtf {

namespace {

// Real stylesheets use a few dozen words per style and chains of a few bases; the bounds keep
// hostile ones linear.
constexpr size_t MaxWordsPerStyle = 256;
// Counts the style itself, so at most 15 bases are followed.
constexpr int MaxBaseChain = 16;

// A style value equal to the default counts as not set: a style that is not bold leaves bold text
// bold.
template <typename T> void takeIfSet(const T& styleValue, const T& defaultValue, T& value) {
    if (styleValue != defaultValue)
        value = styleValue;
}

} // namespace

void StyleSheet::beginStyle() {
    // A definition that never names its kind and number is filed as paragraph style 0.
    current_ = Style{};
    currentKind_ = Kind::Paragraph;
    currentNumber_ = 0;
}

void StyleSheet::setStyle(Kind kind, int number) {
    currentKind_ = kind;
    currentNumber_ = number;
}

void StyleSheet::record(const WordUse& use) {
    if (current_.words.size() < MaxWordsPerStyle)
        current_.words.push_back(use);
}

void StyleSheet::endStyle() {
    switch (currentKind_) {
    case Kind::Paragraph:
        // A later definition with the same number replaces the earlier one, cached result
        // included.
        paragraphStyles_[currentNumber_] = std::move(current_);
        break;
    case Kind::Character:
        characterStyles_[currentNumber_] = std::move(current_);
        break;
    case Kind::Other:
        break;
    }
    current_ = Style{};
}

// Null for an unknown number. The pointer survives later insertions, because unordered_map keeps
// its elements in place.
const ResolvedStyle* StyleSheet::resolve(Styles& styles, int number) {
    const auto found = styles.find(number);
    if (found == styles.end())
        return nullptr;
    Style& style = found->second;
    if (style.resolved)
        return &style.result;

    // Walk to the root base, stopping at a cycle or an overlong chain.
    std::vector<const Style*> chain{&style};
    std::vector<int> visited{number};
    // A style without a base has -1 here, which ends the walk unless a style is filed under that
    // number.
    for (int base = style.basedOn; int(chain.size()) < MaxBaseChain;) {
        if (std::find(visited.begin(), visited.end(), base) != visited.end())
            break;
        const auto baseFound = styles.find(base);
        if (baseFound == styles.end())
            break;
        visited.push_back(base);
        chain.push_back(&baseFound->second);
        base = baseFound->second.basedOn;
    }

    ResolvedStyle result;
    // Root first, so the nearer style wins: if 3 is based on 1 and 1 on 0, the words run in the
    // order 0, 1, 3.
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
