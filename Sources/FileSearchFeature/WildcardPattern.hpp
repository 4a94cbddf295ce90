#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// A shell wildcard matched against a whole string, letters in any case: "*" runs over
// anything ("/" and a leading "." included), "?" is one character, "[a-z]" and "[!x]"
// are sets, a backslash makes the next character literal. Characters are Unicode
// scalars, so "?" never matches half of "é".
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    // The form of a candidate that `matches` expects; fold once, test many patterns.
    using FoldedText = std::u32string;
    [[nodiscard]] static FoldedText fold(std::string_view text);

    [[nodiscard]] bool matches(const FoldedText& candidate) const;
    [[nodiscard]] bool matches(std::string_view candidate) const { return matches(fold(candidate)); }

    // Whether the pattern ends in a "*" that is not escaped: such a pattern that matches
    // a folder also matches everything below it.
    [[nodiscard]] bool endsWithStar() const;

private:
    enum class Kind { literal, any, anyRun, set };
    struct Range {
        char32_t first;
        char32_t last;
    };
    struct Element {
        explicit Element(Kind kind, char32_t literal = 0) : kind(kind), literal(literal) {}
        Kind kind;
        char32_t literal;
        bool negated = false;
        std::vector<Range> ranges;
    };

    [[nodiscard]] static bool elementMatches(const Element& element, char32_t character);

    std::vector<Element> elements_;
};

} // namespace kestrovane
