#pragma once

#include "rtf_core/FormattingWords.h"
#include "rtf_core/Properties.h"

#include <unordered_map>
#include <vector>

namespace rtf {

struct ResolvedStyle {
    CharacterProperties character;
    ParagraphProperties paragraph;
};

// Styles keep the formatting words of their definition and are resolved on first use, base
// styles first, so a style may be defined after the style it is based on.
class StyleSheet {
public:
    enum class Kind { Paragraph, Character, Other };

    void beginStyle();
    void setStyle(Kind kind, int number);
    void setBasedOn(int number) { current_.basedOn = number; }
    void record(const WordUse& use);
    void endStyle();

    const ResolvedStyle* paragraphStyle(int number) { return resolve(paragraphStyles_, number); }
    const ResolvedStyle* characterStyle(int number) { return resolve(characterStyles_, number); }

private:
    struct Style {
        int basedOn = -1;
        std::vector<WordUse> words;
        bool resolved = false;
        ResolvedStyle result;
    };
    using Styles = std::unordered_map<int, Style>;

    static const ResolvedStyle* resolve(Styles& styles, int number);

    Style current_;
    Kind currentKind_ = Kind::Paragraph;
    int currentNumber_ = 0;
    Styles paragraphStyles_;
    Styles characterStyles_;
};

// Copies onto the current formatting what a style sets, leaving the rest as it is.
void applyStyleCharacter(const CharacterProperties& style, CharacterProperties& character);

} // namespace rtf
