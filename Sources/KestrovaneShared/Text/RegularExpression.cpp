/*
 * Compiles ICU regular expressions and runs them over UTF-8 text, giving matches as byte offsets
 * and copied group texts. A pattern is compiled once in the constructor and then kept unchanged
 * behind a shared pointer, while each search call builds a Search with a matcher of its own. The
 * status ICU leaves behind goes through failureOf before an answer is read, so running out of time
 * or memory comes back as a RegexFailure value, and other errors are thrown.
 */
#include "KestrovaneShared/Text/RegularExpression.hpp"

#include <fmt/format.h>
#include <unicode/regex.h>
#include <unicode/utext.h>

namespace kestrovane {

// Defined here so that the header needs no ICU types. The step limit is kept beside the pattern
// because ICU takes it on a matcher, which each Search creates anew.
struct RegularExpression::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
    int timeLimitSteps = 0;
};

namespace {

// Words for the ICU statuses a malformed pattern is likely to cause; the rest fall back to ICU's
// symbolic error name.
std::string syntaxProblem(UErrorCode status) {
    switch (status) {
    case U_REGEX_MISMATCHED_PAREN:
        return "unbalanced parentheses";
    case U_REGEX_MISSING_CLOSE_BRACKET:
        return "a character class is not closed with \"]\"";
    case U_REGEX_RULE_SYNTAX:
        return "invalid syntax";
    case U_REGEX_BAD_ESCAPE_SEQUENCE:
        return "an unknown escape sequence";
    case U_REGEX_BAD_INTERVAL:
    case U_REGEX_MAX_LT_MIN:
        return "an invalid {min,max} repetition";
    case U_REGEX_INVALID_RANGE:
        return "a character range whose end comes before its start";
    case U_REGEX_PROPERTY_SYNTAX:
        return "an unknown Unicode property";
    case U_REGEX_LOOK_BEHIND_LIMIT:
        return "a look-behind without a bounded length";
    default:
        return u_errorName(status);
    }
}

// A matcher over the UTF-8 bytes themselves, so ICU's native indices are byte
// offsets into `text`.
class Search {
public:
    Search(const icu::RegexPattern& pattern, int timeLimitSteps, std::string_view text) : text_(text) {
        // ICU calls do nothing once `status` holds a failure, so the two steps below can share one
        // check.
        UErrorCode status = U_ZERO_ERROR;
        utext_ = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        matcher_.reset(pattern.matcher(status));
        if (U_SUCCESS(status)) {
            matcher_->reset(utext_);
            matcher_->setTimeLimit(timeLimitSteps, status);
        }
        // A constructor that throws gets no destructor call, so the UText has to be closed here by
        // hand.
        if (U_FAILURE(status)) {
            matcher_.reset();
            utext_close(utext_);
            throw std::runtime_error(
                fmt::format("ICU could not start a regular expression search: {}", u_errorName(status)));
        }
    }
    ~Search() {
        // The matcher reads through the UText, so it goes first. Left to member destruction, it
        // would go after this body had already closed the text.
        matcher_.reset();
        utext_close(utext_);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    icu::RegexMatcher& matcher() { return *matcher_; }

    // Copies out the match the last successful find() stopped at; without one, ICU has no offsets
    // to give. The loop includes groupCount(), since group 0 is the whole match: "(a)|(b)" on "xb"
    // gives begin 1, end 2 and the groups "b", none, "b".
    RegexMatch currentMatch() {
        UErrorCode status = U_ZERO_ERROR;
        RegexMatch match;
        match.begin = static_cast<std::size_t>(matcher_->start64(status));
        match.end = static_cast<std::size_t>(matcher_->end64(status));
        for (int32_t group = 0; group <= matcher_->groupCount(); ++group) {
            const auto start = matcher_->start64(group, status);
            const auto end = matcher_->end64(group, status);
            // ICU gives -1 as the start of a group that took no part. A group that matched nothing
            // has start equal to end and becomes an empty string instead.
            if (U_FAILURE(status) || start < 0) {
                match.groups.emplace_back(std::nullopt);
            } else {
                match.groups.emplace_back(
                    text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
            }
        }
        return match;
    }

private:
    std::string_view text_;
    UText* utext_ = nullptr;
    std::unique_ptr<icu::RegexMatcher> matcher_;
};

// The failure a search status stands for, or throws for errors no input causes.
std::optional<RegexFailure> failureOf(UErrorCode status) {
    if (U_SUCCESS(status)) {
        return std::nullopt;
    }
    if (status == U_REGEX_TIME_OUT) {
        return RegexFailure::timedOut;
    }
    if (status == U_REGEX_STACK_OVERFLOW || status == U_MEMORY_ALLOCATION_ERROR) {
        return RegexFailure::outOfMemory;
    }
    throw std::runtime_error(fmt::format("Regular expression search failed: {}", u_errorName(status)));
}

} // namespace

RegularExpression::RegularExpression(std::string_view pattern, RegexOptions options) : pattern_(pattern) {
    uint32_t flags = 0;
    flags |= options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    flags |= options.anchorsMatchLines ? UREGEX_MULTILINE : 0;
    flags |= options.dotMatchesLineSeparators ? UREGEX_DOTALL : 0;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), flags,
        where, status));
    if (U_FAILURE(status)) {
        throw RegexSyntaxError(fmt::format("The regular expression \"{}\" is not valid: {} (at character {}).", pattern,
                                           syntaxProblem(status), where.offset + 1));
    }
    compiled->timeLimitSteps = options.timeLimitSteps;
    // The pointer is to const, so the object is filled in first; copies of this RegularExpression
    // then share it.
    compiled_ = std::move(compiled);
}

RegexResult<bool> RegularExpression::matches(std::string_view text) const {
    Search search(*compiled_->pattern, compiled_->timeLimitSteps, text);
    UErrorCode status = U_ZERO_ERROR;
    const bool matched = search.matcher().matches(status);
    // ICU also returns false when a search breaks off, so the status is read before the result;
    // otherwise a timeout would pass for "no match".
    if (const auto failure = failureOf(status)) {
        return *failure;
    }
    return matched;
}

RegexResult<std::optional<RegexMatch>> RegularExpression::firstMatch(std::string_view text) const {
    Search search(*compiled_->pattern, compiled_->timeLimitSteps, text);
    UErrorCode status = U_ZERO_ERROR;
    const bool found = search.matcher().find(status);
    if (const auto failure = failureOf(status)) {
        return *failure;
    }
    // Finding nothing is an answer, an empty optional, and not a failure.
    return found ? std::optional(search.currentMatch()) : std::nullopt;
}

RegexResult<std::vector<RegexMatch>> RegularExpression::allMatches(std::string_view text) const {
    Search search(*compiled_->pattern, compiled_->timeLimitSteps, text);
    std::vector<RegexMatch> found;
    // Each find() goes on where the last match ended, and ICU moves forward after an empty match,
    // so the loop comes to an end. "a" on "banana" gives 1 to 2, 3 to 4 and 5 to 6.
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const bool more = search.matcher().find(status);
        if (const auto failure = failureOf(status)) {
            // The matches found so far are dropped, so a caller can't take a partial list for the
            // whole one.
            return *failure;
        }
        if (!more) {
            return found;
        }
        found.push_back(search.currentMatch());
    }
}

} // namespace kestrovane
