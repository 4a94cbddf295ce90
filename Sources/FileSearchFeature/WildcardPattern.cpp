/*
 * Compiles a glob into a list of elements and tests folded names against it. Text is folded to
 * lower-case scalars first, then fromFolded reads the elements, with readSet handling brackets,
 * and matches passes them to the shared walk. components cuts a longer pattern at its slashes but
 * leaves escapes and brackets as written, because the pieces go through fromFolded afterwards. A
 * malformed pattern is kept but marked invalid, and then matches nothing.
 */
#include "FileSearchFeature/WildcardPattern.hpp"

#include "FileSearchFeature/WildcardWalk.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kestrovane {
namespace {

std::u32string scalars(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, index, length, scalar);
        // An ill-formed sequence becomes one U+FFFD, so it still takes up one position that "?"
        // can meet.
        result.push_back(scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar));
    }
    return result;
}

bool isAsciiLetter(char32_t character) {
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

bool isAsciiDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

} // namespace

WildcardPattern::FoldedText WildcardPattern::fold(std::string_view text) {
    // ASCII needs no trip through ICU; file names are mostly ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // ASCII has one scalar per byte, so the result is sized up front and filled in place:
        // "A.TXT" becomes "a.txt".
        FoldedText result(text.size(), U'\0');
        std::transform(text.begin(), text.end(), result.begin(),
                       [](char c) { return static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return result;
    }
    return scalars(text::lowercased(text));
}

WildcardPattern::WildcardPattern(std::string_view pattern) : WildcardPattern(fromFolded(fold(pattern))) {}

// The source must already be folded. Literals are stored as they come and compared with folded
// names, so an upper-case "A" left in the source could not meet the "a" in a name.
WildcardPattern WildcardPattern::fromFolded(std::u32string_view source) {
    WildcardPattern result;
    auto& elements = result.elements_;
    for (std::size_t index = 0; index < source.size(); ++index) {
        const char32_t character = source[index];
        if (character == U'*') {
            // Neighbouring stars mean the same as one, so "a**b" gives three elements: "a", a run
            // and "b".
            if (elements.empty() || elements.back().kind != Kind::anyRun) {
                elements.emplace_back(Kind::anyRun);
            }
        } else if (character == U'?') {
            elements.emplace_back(Kind::any);
        } else if (character == U'\\') {
            // The character after a backslash is a literal, whatever it is. A backslash at the
            // very end escapes nothing and makes the pattern invalid.
            if (++index == source.size()) {
                result.valid_ = false;
                break;
            }
            elements.emplace_back(Kind::literal, source[index]);
        } else if (character == U'[') {
            Element set(Kind::set);
            // On success the index lands on the closing "]", and the loop's own step moves past
            // it.
            index = readSet(source, index, set);
            if (index == std::u32string_view::npos) {
                result.valid_ = false;
                break;
            }
            elements.push_back(std::move(set));
        } else {
            elements.emplace_back(Kind::literal, character);
        }
    }
    return result;
}

// Reads the bracket expression that starts at `open` into `set` and returns the position of its
// closing "]". It returns npos when the set is not closed, ends in a bare backslash or names an
// unknown class; `set` may then be partly filled and must be discarded.
std::size_t WildcardPattern::readSet(std::u32string_view source, std::size_t open, Element& set) {
    static constexpr std::array<std::pair<std::u32string_view, CharacterClass>, 12> classNames{{
        {U"alnum", CharacterClass::alnum},
        {U"alpha", CharacterClass::alpha},
        {U"blank", CharacterClass::blank},
        {U"cntrl", CharacterClass::cntrl},
        {U"digit", CharacterClass::digit},
        {U"graph", CharacterClass::graph},
        {U"lower", CharacterClass::letter},
        {U"print", CharacterClass::print},
        {U"punct", CharacterClass::punct},
        {U"space", CharacterClass::space},
        {U"upper", CharacterClass::letter}, // letters are folded, so upper and lower meet the same
        {U"xdigit", CharacterClass::xdigit},
    }};
    auto cursor = open + 1;
    if (cursor < source.size() && (source[cursor] == U'!' || source[cursor] == U'^')) {
        set.negated = true;
        ++cursor;
    }
    // The member a following "-" makes the start of a range; none right after a range or a class.
    char32_t previous = 0;
    // Tells whether `previous` holds a usable start. In "[a-c-e]" the second "-" follows a
    // finished range, so it is a plain member, and the set meets "a" to "c", "-" and "e".
    bool rangeCanStart = false;
    for (bool first = true; cursor < source.size(); first = false, ++cursor) {
        char32_t member = source[cursor];
        // A "]" in first place is a plain member, also after "!" or "^", since the cursor has
        // passed those already. "[]a]" meets "]" or "a".
        if (member == U']' && !first) {
            return cursor;
        }
        if (member == U'\\') {
            if (++cursor == source.size()) {
                return std::u32string_view::npos;
            }
            // The escaped character goes on as a plain member, so "[\]]" is a set holding "]".
            member = source[cursor];
        } else if (member == U'-' && rangeCanStart && cursor + 1 < source.size() && source[cursor + 1] != U']') {
            // Moves from the "-" to the end of the range, which may itself be escaped. A "-" right
            // before the closing "]" does not come here and stays a member.
            char32_t last = source[++cursor];
            if (last == U'\\') {
                if (++cursor == source.size()) {
                    return std::u32string_view::npos;
                }
                last = source[cursor];
            }
            // The start was already added as a single member, so this overlaps it harmlessly. Both
            // ends belong to the range.
            set.ranges.push_back({previous, last});
            rangeCanStart = false;
            continue;
        } else if (member == U'[' && cursor + 1 < source.size() && source[cursor + 1] == U':') {
            const auto close = source.find(U']', cursor + 2);
            if (close == std::u32string_view::npos) {
                return close;
            }
            // Without ":]" the "[" is a plain member and what follows is read on.
            if (close > cursor + 2 && source[close - 1] == U':') {
                // In "[[:digit:]]" the inner "[" is at 1 and `close` is 9, so the name starts at 3
                // and is 9 - 1 - 3 = 5 long. The test above rules out "[:]", where this length
                // would fall below zero.
                const auto name = source.substr(cursor + 2, close - cursor - 3);
                const auto known = std::find_if(classNames.begin(), classNames.end(),
                                                [name](const auto& entry) { return entry.first == name; });
                if (known == classNames.end()) {
                    return std::u32string_view::npos;
                }
                set.classes.push_back(known->second);
                rangeCanStart = false;
                // Leaves the cursor on the "]" of the class, so the loop goes on behind it and the
                // set's own "]" can still end the set.
                cursor = close;
                continue;
            }
        }
        set.ranges.push_back({member, member});
        previous = member;
        rangeCanStart = true;
    }
    return std::u32string_view::npos;
}

// Cuts a pattern at "/" and at "\/", and returns the folded pieces with their wildcard syntax
// intact.
std::vector<WildcardPattern::FoldedText> WildcardPattern::components(std::string_view pattern) {
    const auto source = fold(pattern);
    // Starts with one empty piece, so the result is never empty and callers may use back() at
    // once.
    std::vector<FoldedText> pieces(1);
    for (std::size_t index = 0; index < source.size(); ++index) {
        const char32_t character = source[index];
        if (character == U'/' || (character == U'\\' && index + 1 < source.size() && source[index + 1] == U'/')) {
            index += character == U'\\' ? 1 : 0;
            pieces.emplace_back();
        } else if (character == U'\\' && index + 1 < source.size()) {
            // The backslash stays with its character, so that fromFolded later reads "\*" as a
            // literal star. The index steps over the second character here.
            pieces.back() += source.substr(index++, 2);
        } else if (character == U'[') {
            // Reads the set just to find where it ends. A "/" inside a valid set does not divide,
            // so "[a/b]" stays in one piece.
            Element scratch(Kind::set);
            const auto close = readSet(source, index, scratch);
            pieces.back() +=
                close == FoldedText::npos ? source.substr(index, 1) : source.substr(index, close + 1 - index);
            // After a failed read just the "[" was copied, and cutting goes on with the next
            // character, so later slashes still divide.
            index = close == FoldedText::npos ? index : close;
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

bool WildcardPattern::inClass(CharacterClass characterClass, char32_t character) {
    // As git reads classes: ASCII only.
    const bool letter = isAsciiLetter(character);
    const bool digit = isAsciiDigit(character);
    const bool graphic = character > U' ' && character < 0x7F;
    switch (characterClass) {
    case CharacterClass::alnum:
        return letter || digit;
    case CharacterClass::alpha:
    case CharacterClass::letter:
        return letter;
    case CharacterClass::blank:
        return character == U' ' || character == U'\t';
    case CharacterClass::cntrl:
        return character < U' ' || character == 0x7F;
    case CharacterClass::digit:
        return digit;
    case CharacterClass::graph:
        return graphic;
    case CharacterClass::print:
        return graphic || character == U' ';
    case CharacterClass::punct:
        // Punctuation is what remains of the visible characters: "_" belongs to it, "7" and "a" do
        // not.
        return graphic && !letter && !digit;
    case CharacterClass::space:
        return character == U' ' || (character >= U'\t' && character <= U'\r');
    case CharacterClass::xdigit:
        return digit || (character >= U'a' && character <= U'f') || (character >= U'A' && character <= U'F');
    }
    return false;
}

bool WildcardPattern::elementMatches(const Element& element, char32_t character) {
    switch (element.kind) {
    case Kind::literal:
        return element.literal == character;
    case Kind::any:
        return true;
    case Kind::set: {
        const bool inSet =
            std::any_of(
                element.ranges.begin(), element.ranges.end(),
                [character](const Range& range) { return range.first <= character && character <= range.last; }) ||
            std::any_of(element.classes.begin(), element.classes.end(),
                        [character](CharacterClass characterClass) { return inClass(characterClass, character); });
        // Negation flips the result: for "[!a]", "b" is not in the set, and false != true gives a
        // match.
        return inSet != element.negated;
    }
    case Kind::anyRun:
        // A star has no single character to meet; matches reports it to the walk through the first
        // callback instead.
        break;
    }
    return false;
}

// `name` must come from fold, as the elements hold folded characters. The walk gets just the two
// lengths and two callbacks, which lets IgnorePattern use it for whole components too.
bool WildcardPattern::matches(const FoldedText& name) const {
    if (!valid_) {
        return false;
    }
    return wildcardWalk(
        elements_.size(), name.size(), [this](std::size_t element) { return elements_[element].kind == Kind::anyRun; },
        [this, &name](std::size_t element, std::size_t position) {
            return elementMatches(elements_[element], name[position]);
        });
}

} // namespace kestrovane
