#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The wildcard of one path component, read as git reads it, matched against a whole
// name with letters in any case: "*" runs over any characters, "?" is one, "[a-z]",
// "[!x]" and "[[:digit:]]" are sets, a backslash makes the next character literal. A
// pattern git refuses (a set left open, a lone trailing backslash, an unknown class)
// matches nothing. Characters are Unicode scalars, so "?" never matches half of "é".
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    // The form of a candidate that `matches` expects; fold once, test many patterns.
    using FoldedText = std::u32string;
    [[nodiscard]] static FoldedText fold(std::string_view text);
    // A pattern already folded, such as one of `components`.
    [[nodiscard]] static WildcardPattern fromFolded(std::u32string_view pattern);

    [[nodiscard]] bool matches(const FoldedText& name) const;
    [[nodiscard]] bool matches(std::string_view name) const { return matches(fold(name)); }

    // A path pattern, folded and cut at the "/" that separate its components: a "/"
    // inside a set separates nothing, an escaped one separates as a plain one does.
    [[nodiscard]] static std::vector<FoldedText> components(std::string_view pattern);

private:
    WildcardPattern() = default;

    enum class Kind { literal, any, anyRun, set };
    enum class CharacterClass { alnum, alpha, blank, cntrl, digit, graph, letter, print, punct, space, xdigit };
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
        std::vector<CharacterClass> classes;
    };

    // Reads the set that opens at `open` into `set`; answers the index of its closing
    // "]", or npos when the set is left open or names an unknown class.
    [[nodiscard]] static std::size_t readSet(std::u32string_view source, std::size_t open, Element& set);
    [[nodiscard]] static bool inClass(CharacterClass characterClass, char32_t character);
    [[nodiscard]] static bool elementMatches(const Element& element, char32_t character);

    std::vector<Element> elements_;
    bool valid_ = true;
};

} // namespace kestrovane
