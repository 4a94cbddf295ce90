#include "FileSearchFeature/WildcardPattern.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/utf8.h>

#include <algorithm>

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
        result.push_back(scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar));
    }
    return result;
}

} // namespace

WildcardPattern::FoldedText WildcardPattern::fold(std::string_view text) {
    // ASCII needs no trip through ICU; file names are mostly ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        FoldedText result(text.size(), U'\0');
        std::transform(text.begin(), text.end(), result.begin(),
                       [](char c) { return static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return result;
    }
    return scalars(text::lowercased(text));
}

WildcardPattern::WildcardPattern(std::string_view pattern) {
    const auto source = fold(pattern);
    for (std::size_t index = 0; index < source.size(); ++index) {
        const char32_t character = source[index];
        if (character == U'*') {
            if (elements_.empty() || elements_.back().kind != Kind::anyRun) {
                elements_.emplace_back(Kind::anyRun);
            }
        } else if (character == U'?') {
            elements_.emplace_back(Kind::any);
        } else if (character == U'\\' && index + 1 < source.size()) {
            elements_.emplace_back(Kind::literal, source[++index]);
        } else if (character == U'[') {
            // A set runs to the first "]" after its first member; without one, "[" is literal.
            Element set(Kind::set);
            auto cursor = index + 1;
            if (cursor < source.size() && (source[cursor] == U'!' || source[cursor] == U'^')) {
                set.negated = true;
                ++cursor;
            }
            bool closed = false;
            for (bool first = true; cursor < source.size(); first = false) {
                char32_t low = source[cursor];
                if (low == U']' && !first) {
                    closed = true;
                    break;
                }
                if (low == U'\\' && cursor + 1 < source.size()) {
                    low = source[++cursor];
                }
                char32_t high = low;
                if (cursor + 2 < source.size() && source[cursor + 1] == U'-' && source[cursor + 2] != U']') {
                    cursor += 2;
                    high = source[cursor];
                    if (high == U'\\' && cursor + 1 < source.size()) {
                        high = source[++cursor];
                    }
                }
                set.ranges.push_back({low, high});
                ++cursor;
            }
            if (closed) {
                elements_.push_back(std::move(set));
                index = cursor;
            } else {
                elements_.emplace_back(Kind::literal, U'[');
            }
        } else {
            elements_.emplace_back(Kind::literal, character);
        }
    }
}

bool WildcardPattern::endsWithStar() const {
    return !elements_.empty() && elements_.back().kind == Kind::anyRun;
}

bool WildcardPattern::elementMatches(const Element& element, char32_t character) {
    switch (element.kind) {
    case Kind::literal:
        return element.literal == character;
    case Kind::any:
        return true;
    case Kind::set: {
        const bool inSet = std::any_of(element.ranges.begin(), element.ranges.end(), [character](const Range& range) {
            return range.first <= character && character <= range.last;
        });
        return inSet != element.negated;
    }
    case Kind::anyRun:
        break;
    }
    return false;
}

bool WildcardPattern::matches(const FoldedText& candidate) const {
    // Greedy matching with one backtrack point: a later "*" can absorb whatever an
    // earlier one would, so only the most recent star needs retrying.
    std::size_t element = 0;
    std::size_t position = 0;
    std::size_t starElement = elements_.size();
    std::size_t starPosition = 0;
    while (position < candidate.size()) {
        if (element < elements_.size() && elements_[element].kind == Kind::anyRun) {
            starElement = element++;
            starPosition = position;
        } else if (element < elements_.size() && elementMatches(elements_[element], candidate[position])) {
            ++element;
            ++position;
        } else if (starElement < elements_.size()) {
            element = starElement + 1;
            position = ++starPosition;
        } else {
            return false;
        }
    }
    while (element < elements_.size() && elements_[element].kind == Kind::anyRun) {
        ++element;
    }
    return element == elements_.size();
}

} // namespace kestrovane
