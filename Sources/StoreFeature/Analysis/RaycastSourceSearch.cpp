/*
 * Builds pattern fragments and runs the regular-expression searches of one analysis within a time
 * limit. Both search methods first ask usablePattern, which checks the deadline and looks the
 * pattern up in a map shared by the whole process; a null pointer from it means the search is
 * skipped. The two flags are set inside const methods and not reset, so once the deadline is
 * noticed, later searches return empty at once.
 */
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kestrovane {
namespace {

const Logger storeAnalysisLogger{"store-analysis"};

// Names from manifests make most patterns; past this many distinct ones a pattern
// is compiled for its search alone, so that no import grows the cache without end.
constexpr std::size_t maximumCachedPatterns = 4096;

// A compiled pattern, or none for a pattern that does not compile.
std::shared_ptr<const RegularExpression> compiled(const std::string& pattern) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const RegularExpression>, std::less<>> cache;
    {
        const std::lock_guard lock{mutex};
        if (const auto found = cache.find(pattern); found != cache.end()) {
            return found->second;
        }
    }
    // Compiling happens between the two locked parts, so a slow pattern does not hold up lookups
    // by other threads.
    std::shared_ptr<const RegularExpression> expression;
    try {
        expression = std::make_shared<const RegularExpression>(pattern);
    } catch (const RegexSyntaxError&) {
    }
    const std::lock_guard lock{mutex};
    if (cache.size() < maximumCachedPatterns) {
        // A null expression is stored too, which saves compiling a bad pattern again.
        cache.emplace(pattern, expression);
    }
    return expression;
}

} // namespace

std::string quotedLiteralPattern(char quote) {
    std::string pattern;
    pattern += quote;
    // For a double quote the result is "((?:\\.|[^"\\])*)". The class excludes the backslash, so a
    // backslash is only consumed together with the character after it and an escaped quote does
    // not end the literal.
    pattern += R"(((?:\\.|[^)";
    pattern += quote;
    pattern += R"(\\])*))";
    pattern += quote;
    return pattern;
}

bool mentions(std::string_view source, std::string_view part) {
    return source.find(part) != std::string_view::npos;
}

std::string escapedPatternLiteral(std::string_view literal) {
    std::string escaped;
    escaped.reserve(literal.size());
    for (const char character : literal) {
        const auto byte = static_cast<unsigned char>(character);
        const bool isWordCharacter =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_';
        // Letters and digits stay bare because a backslash would give some of them another
        // meaning, as in \d. Bytes from 0x80 up are copied unchanged, which keeps UTF-8 sequences
        // whole.
        if (byte >= 0x20 && byte < 0x7f && !isWordCharacter) {
            escaped.push_back('\\');
        }
        escaped.push_back(character);
    }
    return escaped;
}

RaycastSourceSearch::RaycastSourceSearch(const Clock& clock, std::chrono::nanoseconds analysisTime, std::string subject)
    : clock_(&clock),
      deadline_(clock.monotonicNow() + std::chrono::duration_cast<MonotonicTime::duration>(analysisTime)),
      subject_(std::move(subject)) {}

const RegularExpression* RaycastSourceSearch::usablePattern(const std::string& pattern) const {
    // The time is read before a search, not during one. Without a clock the analysis is never cut
    // short.
    if (clock_ != nullptr && !cutShort_ && clock_->monotonicNow() >= deadline_) {
        cutShort_ = true;
        storeAnalysisLogger.info(fmt::format("Analysis of {} ran past its time and was cut short", subject_));
    }
    if (cutShort_) {
        return nullptr;
    }
    // The cache keeps every compiled pattern alive for the whole process.
    return compiled(pattern).get();
}

void RaycastSourceSearch::noteFailure(const std::string& pattern) const {
    // Skipped searches and patterns that do not compile return before this call, so they leave
    // failedSearch_ unset.
    if (!failedSearch_) {
        storeAnalysisLogger.info(
            fmt::format("A search of {} ran past its limit and counts as no match: {}", subject_, pattern));
    }
    failedSearch_ = true;
}

std::optional<RegexMatch> RaycastSourceSearch::firstMatch(const std::string& pattern, std::string_view text) const {
    const RegularExpression* expression = usablePattern(pattern);
    if (expression == nullptr) {
        return std::nullopt;
    }
    try {
        const auto result = expression->firstMatch(text);
        if (!result.failed()) {
            return result.value();
        }
    } catch (const std::runtime_error&) {
    }
    noteFailure(pattern);
    return std::nullopt;
}

std::vector<RegexMatch> RaycastSourceSearch::allMatches(const std::string& pattern, std::string_view text) const {
    const RegularExpression* expression = usablePattern(pattern);
    if (expression == nullptr) {
        return {};
    }
    try {
        auto result = expression->allMatches(text);
        if (!result.failed()) {
            return result.value();
        }
    } catch (const std::runtime_error&) {
    }
    noteFailure(pattern);
    return {};
}

} // namespace kestrovane
