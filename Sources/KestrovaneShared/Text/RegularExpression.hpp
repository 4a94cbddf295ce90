#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// A pattern that ICU could not compile; what() says where and why.
class RegexSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a search gave no answer: it ran past its time limit or its backtracking
// memory, as hostile patterns or texts make it do.
enum class RegexFailure { timedOut, outOfMemory };

// One match: byte offsets into the searched UTF-8 text, and each capture group
// (group 0 is the whole match) as text, none when the group took no part.
struct RegexMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<std::optional<std::string>> groups;

    bool operator==(const RegexMatch&) const = default;
};

// A search's answer or its failure.
template <typename T> class RegexResult {
public:
    RegexResult(T value) : outcome_(std::move(value)) {}
    RegexResult(RegexFailure failure) : outcome_(failure) {}

    [[nodiscard]] bool failed() const { return std::holds_alternative<RegexFailure>(outcome_); }
    [[nodiscard]] RegexFailure failure() const { return std::get<RegexFailure>(outcome_); }
    // Throws std::bad_variant_access when the search failed.
    [[nodiscard]] const T& value() const { return std::get<T>(outcome_); }

private:
    std::variant<T, RegexFailure> outcome_;
};

struct RegexOptions {
    bool caseInsensitive = false;
    bool anchorsMatchLines = false; // "^" and "$" at every line
    bool dotMatchesLineSeparators = false;
    // Work allowed per match attempt, in ICU match steps (each on the order of
    // a millisecond); 0 means no limit, only for the program's own patterns.
    int timeLimitSteps = 1000;
};

// An ICU regular expression (ICU syntax) over UTF-8 text, bounded in time so
// that outside input cannot stall the caller. Immutable and shareable between
// threads; each search uses its own matcher.
class RegularExpression {
public:
    // Throws RegexSyntaxError for a pattern that does not compile.
    explicit RegularExpression(std::string_view pattern, RegexOptions options = {});

    // Whether the whole text matches.
    [[nodiscard]] RegexResult<bool> matches(std::string_view text) const;
    [[nodiscard]] RegexResult<std::optional<RegexMatch>> firstMatch(std::string_view text) const;
    [[nodiscard]] RegexResult<std::vector<RegexMatch>> allMatches(std::string_view text) const;

    [[nodiscard]] const std::string& pattern() const { return pattern_; }

private:
    struct Compiled;
    std::string pattern_;
    std::shared_ptr<const Compiled> compiled_;
};

} // namespace kestrovane
