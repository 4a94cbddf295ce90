#pragma once

#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Escapes every ASCII punctuation and space character of `literal` so that it
// matches itself inside a pattern ("Clipboard.copy" -> "Clipboard\.copy").
[[nodiscard]] std::string escapedPatternLiteral(std::string_view literal);

// A string literal in `quote` with backslash escapes, its inside captured.
[[nodiscard]] std::string quotedLiteralPattern(char quote);

// Whether `part` occurs in `source` at all, byte for byte: the quick test before a
// pattern that needs it literally, which would only scan the whole text to find nothing.
[[nodiscard]] bool mentions(std::string_view source, std::string_view part);

// The searches of one analysis of imported source. Patterns are compiled once per
// process; a search that runs past its step limit or memory, and a pattern that
// does not compile, both count as no match. Past the analysis deadline every
// further search counts as no match too, so a hostile source ends its analysis
// instead of stalling the import. The first failed search is logged, once.
// One analysis runs on one thread; the value is not shared between threads.
class RaycastSourceSearch {
public:
    static constexpr std::chrono::milliseconds defaultAnalysisTime{2000};

    // No deadline: only the per-search step limit bounds the work.
    RaycastSourceSearch() = default;
    // A deadline `analysisTime` after now on `clock`, which must outlive the search.
    RaycastSourceSearch(const Clock& clock, std::chrono::nanoseconds analysisTime, std::string subject);

    [[nodiscard]] std::optional<RegexMatch> firstMatch(const std::string& pattern, std::string_view text) const;
    [[nodiscard]] std::vector<RegexMatch> allMatches(const std::string& pattern, std::string_view text) const;

    // Whether the deadline passed, so that later searches were skipped.
    [[nodiscard]] bool cutShort() const { return cutShort_; }
    // Whether a search ran past its step or memory limit.
    [[nodiscard]] bool hadFailedSearch() const { return failedSearch_; }

private:
    [[nodiscard]] const RegularExpression* usablePattern(const std::string& pattern) const;
    void noteFailure(const std::string& pattern) const;

    const Clock* clock_ = nullptr;
    MonotonicTime deadline_{};
    std::string subject_;
    mutable bool cutShort_ = false;
    mutable bool failedSearch_ = false;
};

} // namespace kestrovane
