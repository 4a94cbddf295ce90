/*
 * Finds string values, call arguments and references to arguments or preferences in JavaScript
 * source, using patterns and small bracket scans instead of running it. A typical lookup first
 * checks that the callee is mentioned, then searches with a pattern put together by the prefix and
 * name builders, and last decodes a literal or looks a name up among the source's string bindings.
 * Where brackets nest, the search only finds the opening one and a scan reads on from just past
 * it. Copies of a parser share a const search and a small cache of bindings, which a mutex guards.
 * A lookup without a result gives none or an empty container.
 */
#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>

namespace kestrovane {
namespace {

// This form has no capture group, so it can be put into a pattern without shifting the group
// numbers; the next one is the same with one group.
constexpr std::string_view identifier = "[A-Za-z_$][A-Za-z0-9_$]*";
constexpr std::string_view capturedIdentifier = "([A-Za-z_$][A-Za-z0-9_$]*)";
// The order matters to firstQuotedOrBound, which runs one full search for each quote and returns
// on the first hit.
constexpr std::array<char, 3> quoteCharacters{'"', '\'', '`'};

bool isQuote(char character) {
    return character == '"' || character == '\'' || character == '`';
}

// Follows a scan through source text: the quotes of string literals, with their
// backslash escapes, are skipped along with everything they enclose.
class QuotedTextSkipper {
public:
    // Whether `character` opens, lies inside or closes a string literal.
    bool skips(char character) {
        // Only the kind of quote that opened the literal can close it, so the apostrophe in "it's"
        // is plain text. A template literal is skipped as a whole, with the code in its
        // substitutions.
        if (openQuote_ == 0) {
            if (isQuote(character)) {
                openQuote_ = character;
                return true;
            }
            return false;
        }
        // An escape covers one character. In "a\\" the second backslash uses up the first one's
        // escape, so the quote after it still closes the literal.
        if (escapePending_) {
            escapePending_ = false;
        } else if (character == '\\') {
            escapePending_ = true;
        } else if (character == openQuote_) {
            openQuote_ = 0;
        }
        return true;
    }

private:
    // Zero means the scan is outside a literal.
    char openQuote_ = 0;
    bool escapePending_ = false;
};

bool isSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\v' ||
           character == '\f';
}

// Names are escaped because "$" is legal in an identifier but special in a pattern. Callers put
// the result in brackets and handle an empty list first, since an empty alternative would match
// everywhere.
std::string escapedAlternatives(const std::vector<std::string>& names) {
    std::vector<std::string> escaped;
    escaped.reserve(names.size());
    for (const auto& name : names) {
        escaped.push_back(escapedPatternLiteral(name));
    }
    return text::joined(escaped, "|");
}

// A group beyond the end and a group that took no part both come back as none, so callers need a
// single test.
std::optional<std::string> group(const RegexMatch& match, std::size_t index) {
    return index < match.groups.size() ? match.groups[index] : std::nullopt;
}

} // namespace

// Remembers the bindings of the last few sources, because one analysis can ask for those of the
// same text many times. Entries are keyed by the full source text, newest first, and are read or
// changed only with the mutex held, since const methods of parsers that share the cache use it.
struct RaycastJavaScriptSourceParser::BindingsCache {
    static constexpr std::size_t capacity = 2;
    std::mutex mutex;
    std::deque<std::pair<std::string, RaycastStringBindings>> entries; // source, its bindings
};

RaycastJavaScriptSourceParser::RaycastJavaScriptSourceParser()
    : RaycastJavaScriptSourceParser(std::make_shared<const RaycastSourceSearch>()) {}

// The default constructor delegates here, so a parser has a cache whichever way it is made.
RaycastJavaScriptSourceParser::RaycastJavaScriptSourceParser(std::shared_ptr<const RaycastSourceSearch> search)
    : search_(std::move(search)), bindingsCache_(std::make_shared<BindingsCache>()) {}

// Expects from to lie just past the opening bracket of the call. Reading "a, f(b, c))" gives "a"
// and "f(b, c)", because the second comma is at depth 1. A call without arguments gives one empty
// string, not an empty list, and text that ends before the call closes gives none.
std::optional<std::vector<std::string>> RaycastJavaScriptSourceParser::argumentList(std::string_view text,
                                                                                    std::size_t from) {
    std::vector<std::string> arguments;
    int depth = 0;
    QuotedTextSkipper quotes;
    std::size_t segmentStart = from;
    for (std::size_t index = from; index < text.size(); ++index) {
        const char character = text[index];
        if (quotes.skips(character)) {
            continue;
        }
        // One counter serves all three kinds of bracket; it tells only whether a comma or closing
        // bracket belongs to the call itself.
        if (character == '(' || character == '[' || character == '{') {
            ++depth;
        } else if (character == ')') {
            if (depth == 0) {
                arguments.push_back(trimmed(text.substr(segmentStart, index - segmentStart)));
                return arguments;
            }
            --depth;
        } else if (character == ']' || character == '}') {
            // The clamp keeps an unmatched bracket from taking the depth below zero, where the
            // commas and the closing bracket of the call would no longer be recognised.
            depth = std::max(0, depth - 1);
        } else if (character == ',' && depth == 0) {
            arguments.push_back(trimmed(text.substr(segmentStart, index - segmentStart)));
            segmentStart = index + 1;
        }
    }
    return std::nullopt;
}

// The depth starts at 1 because the opening bracket lies before from. Only the given pair is
// counted: with braces, "a{b}c}" gives "a{b}c". The body is returned unchanged, neither trimmed
// nor decoded, so that a caller can work out the closing position from its length, as attributes
// in RaycastJSXElements does. A body that does not close gives none.
std::optional<std::string> RaycastJavaScriptSourceParser::enclosedBody(std::string_view text, std::size_t from,
                                                                       char open, char close) {
    int depth = 1;
    QuotedTextSkipper quotes;
    for (std::size_t index = from; index < text.size(); ++index) {
        const char character = text[index];
        if (quotes.skips(character)) {
            continue;
        }
        if (character == open) {
            ++depth;
        } else if (character == close) {
            if (depth == 1) {
                return std::string{text.substr(from, index - from)};
            }
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RaycastJavaScriptSourceParser::arrayLiteralBody(std::string_view text, std::size_t from) {
    return enclosedBody(text, from, '[', ']');
}

std::string RaycastJavaScriptSourceParser::decodeStringLiteral(std::string_view literal) {
    std::string decoded;
    decoded.reserve(literal.size());
    for (std::size_t index = 0; index < literal.size(); ++index) {
        const char character = literal[index];
        // A backslash at the very end has nothing to escape and is kept.
        if (character != '\\' || index + 1 == literal.size()) {
            decoded.push_back(character);
            continue;
        }
        const char escaped = literal[index + 1];
        switch (escaped) {
        case 'n':
            decoded.push_back('\n');
            break;
        case 'r':
            decoded.push_back('\r');
            break;
        case 't':
            decoded.push_back('\t');
            break;
        case '"':
        case '\'':
        case '`':
        case '\\':
            decoded.push_back(escaped);
            break;
        default:
            // Unknown escapes stay as written; the next character is read again.
            decoded.push_back(character);
            continue;
        }
        // Steps over the escaped character so that it is not read again. Of two backslashes and an
        // n, the pair gives one backslash and the n stays a letter instead of becoming a line
        // break.
        ++index;
    }
    return decoded;
}

std::string RaycastJavaScriptSourceParser::trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string{text};
}

// Joins "Saved" and "3 files" into "Saved: 3 files". An empty detail counts as none, so no colon
// is left hanging.
std::string RaycastJavaScriptSourceParser::appendingDetail(std::string_view text,
                                                           const std::optional<std::string>& detail) {
    std::string result{text};
    if (detail && !detail->empty()) {
        result += ": ";
        result += *detail;
    }
    return result;
}

// Maps each variable declared with a string literal to its decoded text. Scope is not considered:
// when a name is declared more than once, the last match replaces the earlier ones.
RaycastStringBindings RaycastJavaScriptSourceParser::stringBindings(std::string_view source) const {
    // A declaration has to begin a line or follow a semicolon, and may carry export and a type
    // annotation. Group 1 is the name, and groups 2 to 4 are the text in double quotes, single
    // quotes or backticks.
    static const std::string pattern =
        R"re((?m)(?:^|[;\n]\s*)(?:export\s+)?(?:const|let|var)\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*(?::[^=;\n]+)?=\s*(?:"([^"]*)"|'([^']*)'|`([^`]*)`))re";
    {
        // The lock covers only the lookup and is released before the search, so a slow search does
        // not hold up other threads. Two threads may then both work out the same source. The
        // caller receives a copy, which later changes to the cache do not touch.
        const std::lock_guard lock{bindingsCache_->mutex};
        for (const auto& [text, bindings] : bindingsCache_->entries) {
            if (text == source) {
                return bindings;
            }
        }
    }
    RaycastStringBindings bindings;
    for (const auto& match : search_->allMatches(pattern, source)) {
        // The three quote forms are alternatives, so at most one of these groups is present and
        // the loop stops there.
        for (std::size_t index = 2; index <= 4; ++index) {
            if (const auto value = group(match, index)) {
                bindings.insert_or_assign(*group(match, 1), decodeStringLiteral(*value));
                break;
            }
        }
    }
    // A search cut short found too little to be remembered.
    if (!search_->cutShort() && !search_->hadFailedSearch()) {
        const std::lock_guard lock{bindingsCache_->mutex};
        // The newest entry goes in front and the oldest drops off the back. A hit does not move
        // its entry, so age and not use decides what is dropped.
        bindingsCache_->entries.emplace_front(std::string{source}, bindings);
        if (bindingsCache_->entries.size() > BindingsCache::capacity) {
            bindingsCache_->entries.pop_back();
        }
    }
    return bindings;
}

// Accepts a quoted literal or a bare name with a known binding. Everything else, such as a member
// access or a call, gives none, and toastText relies on that to pass over arguments that are not
// text.
std::optional<std::string>
RaycastJavaScriptSourceParser::resolveStringExpression(std::string_view expression,
                                                       const RaycastStringBindings& bindings) const {
    const std::string text = trimmed(expression);
    if (text.empty()) {
        return std::nullopt;
    }
    // The size test keeps a lone quote character from being taken for both ends of a literal.
    if (text.size() > 1 && text.front() == text.back() && isQuote(text.front())) {
        return decodeStringLiteral(std::string_view{text}.substr(1, text.size() - 2));
    }
    static const std::string wholeIdentifier = "^" + std::string{identifier} + "$";
    if (search_->firstMatch(wholeIdentifier, text)) {
        if (const auto found = bindings.find(text); found != bindings.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// Collects the strings of an array body, in literals or through bound names. With b bound to "x",
// the body "a", b, 3 gives a and x. What cannot be resolved is left out, so positions in the
// result need not match those in the source, and strings of nested arrays end up in the same flat
// list.
std::vector<std::string> RaycastJavaScriptSourceParser::arrayElements(std::string_view body,
                                                                      const RaycastStringBindings& bindings) const {
    // The literals stand before the identifier and are matched whole, so words inside a string are
    // not looked up as names. Each of the four alternatives has one group, which gives the numbers
    // 1 to 4 used below.
    static const std::string pattern = "(?:" + quotedLiteralPattern('"') + "|" + quotedLiteralPattern('\'') + "|" +
                                       quotedLiteralPattern('`') + "|" + std::string{capturedIdentifier} + ")";
    std::vector<std::string> elements;
    for (const auto& match : search_->allMatches(pattern, body)) {
        std::optional<std::string> value;
        for (std::size_t index = 1; index <= 3 && !value; ++index) {
            if (const auto literal = group(match, index)) {
                value = decodeStringLiteral(*literal);
            }
        }
        if (!value) {
            if (const auto name = group(match, 4)) {
                if (const auto found = bindings.find(*name); found != bindings.end()) {
                    value = found->second;
                }
            }
        }
        // Empty strings are dropped here, so an array made up of them counts as empty in
        // arrayBindings.
        if (value && !value->empty()) {
            elements.push_back(std::move(*value));
        }
    }
    return elements;
}

RaycastArrayBindings RaycastJavaScriptSourceParser::arrayBindings(std::string_view source) const {
    static const std::string pattern =
        R"((?m)(?:^|[;\n]\s*)(?:export\s+)?(?:const|let|var)\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*(?::[^=;\n]+)?=\s*\[)";
    // The names are resolved against the string variables of the same source, wherever these are
    // declared.
    const auto strings = stringBindings(source);
    RaycastArrayBindings bindings;
    for (const auto& match : search_->allMatches(pattern, source)) {
        // The pattern ends with the opening bracket, so match.end is the first character of the
        // body. An array that does not close is skipped.
        const auto body = arrayLiteralBody(source, match.end);
        if (!body) {
            continue;
        }
        auto elements = arrayElements(*body, strings);
        // An array without a resolvable string is not recorded, so a missing name does not prove
        // that the source lacks the array. It also leaves an earlier entry of the same name in
        // place.
        if (!elements.empty()) {
            bindings.insert_or_assign(*group(match, 1), std::move(elements));
        }
    }
    return bindings;
}

// Matches the callee only where it is not the tail of a longer name, so open is not found in
// reopen. A plain callee may not follow a dot either, which rules out shell.open, but a dotted one
// may, so Clipboard.copy is found in api.Clipboard.copy. There is no capture group, which keeps
// the numbering free for what callers append.
std::string RaycastJavaScriptSourceParser::callPrefixPattern(std::string_view callee) {
    const bool dotted = callee.find('.') != std::string_view::npos;
    return (dotted ? R"((?:^|[^A-Za-z0-9_$]))" : R"((?:^|[^A-Za-z0-9_$\.]))") + escapedPatternLiteral(callee);
}

// Refuses a dot before dotted callees too, so api.Clipboard.copy does not match Clipboard.copy.
// For a callee without a dot it is the same as callPrefixPattern.
std::string RaycastJavaScriptSourceParser::strictCallPrefixPattern(std::string_view callee) {
    return R"((?:^|[^A-Za-z0-9_$\.]))" + escapedPatternLiteral(callee);
}

// With no names given, a reference to any identifier is accepted; otherwise only the listed ones
// are. Either way there is exactly one group, and it holds the name.
std::string RaycastJavaScriptSourceParser::namePattern(const std::vector<std::string>& names) {
    if (names.empty()) {
        return std::string{capturedIdentifier};
    }
    return "(" + escapedAlternatives(names) + ")";
}

// Covers args.query, arguments.query and props.arguments.query, and through the last alternative
// an object of another name, as in launch.arguments.query. Only the final name is captured.
std::string RaycastJavaScriptSourceParser::argumentAccessPattern(const std::vector<std::string>& argumentNames) {
    return R"((?:arguments|args|props\s*\.\s*arguments|[A-Za-z_$][A-Za-z0-9_$]*\s*\.\s*arguments)\s*\.\s*)" +
           namePattern(argumentNames);
}

std::string
RaycastJavaScriptSourceParser::preferenceAccessPattern(std::string_view source,
                                                       const std::vector<std::string>& preferenceNames) const {
    const std::string names = namePattern(preferenceNames);
    // The direct form reads a member straight from the call, as in
    // getPreferenceValues<Prefs>().token.
    const std::string direct = R"(getPreferenceValues(?:\s*<[^>]+>)?\s*\(\s*\)\s*\.\s*)" + names;
    const auto bindingNames = preferenceBindingNames(source);
    // Without this return the alternatives would be empty, and the second half of the pattern
    // would accept a listed name after any dot.
    if (bindingNames.empty()) {
        return direct;
    }
    // The names occur twice and so give two groups, of which one takes part. Callers should read
    // the result through firstCapture, which finds the one that did.
    return "(?:" + direct + "|(?:" + escapedAlternatives(bindingNames) + R"()\s*\.\s*)" + names + ")";
}

// Returns the capture as written, without decoding, which suits the identifiers it is used for.
std::optional<std::string> RaycastJavaScriptSourceParser::firstCapture(std::string_view source,
                                                                       const std::string& pattern) const {
    const auto match = search_->firstMatch(pattern, source);
    if (!match) {
        return std::nullopt;
    }
    for (std::size_t index = 1; index < match->groups.size(); ++index) {
        if (match->groups[index]) {
            return match->groups[index];
        }
    }
    return std::nullopt;
}

// Looks for a value right after prefix, which must not hold a capture group because group 1 is
// read as the value. Literals win over names wherever they stand: if an early call passes a
// variable and a later one a literal, the literal is returned.
std::optional<std::string> RaycastJavaScriptSourceParser::firstQuotedOrBound(const std::string& prefix,
                                                                             std::string_view source) const {
    for (const char quote : quoteCharacters) {
        if (const auto match = search_->firstMatch(prefix + quotedLiteralPattern(quote), source)) {
            return decodeStringLiteral(group(*match, 1).value_or(""));
        }
    }
    // Only the first name found after the prefix is tried. If it has no string binding the result
    // is none, even when a later call passes a bound name.
    const auto name = firstCapture(source, prefix + std::string{capturedIdentifier});
    if (!name) {
        return std::nullopt;
    }
    const auto bindings = stringBindings(source);
    if (const auto found = bindings.find(*name); found != bindings.end()) {
        return found->second;
    }
    return std::nullopt;
}

// Reads the first argument: open("a.txt") gives a.txt, and so does open(path) when path is bound
// to that string.
std::optional<std::string> RaycastJavaScriptSourceParser::firstStringArgument(std::string_view callee,
                                                                              std::string_view source) const {
    if (!mentions(source, callee)) {
        return std::nullopt;
    }
    return firstQuotedOrBound(callPrefixPattern(callee) + R"(\s*\(\s*)", source);
}

std::optional<std::string> RaycastJavaScriptSourceParser::optionString(std::string_view callee, std::string_view key,
                                                                       std::string_view source) const {
    if (!mentions(source, callee) || !mentions(source, key)) {
        return std::nullopt;
    }
    // The lazy gap lets other options stand before the key, so showToast({ style: s, title: "Done"
    // }) gives Done for title.
    return firstQuotedOrBound(
        strictCallPrefixPattern(callee) + R"(\s*\(\s*\{.*?)" + escapedPatternLiteral(key) + R"(\s*:\s*)", source);
}

std::optional<std::string> RaycastJavaScriptSourceParser::nestedOptionString(std::string_view callee,
                                                                             std::string_view key,
                                                                             std::string_view nestedKey,
                                                                             std::string_view source) const {
    // Only the callee and the nested key are checked in advance; the outer key is left to the
    // pattern.
    if (!mentions(source, callee) || !mentions(source, nestedKey)) {
        return std::nullopt;
    }
    // Two lazy gaps lead first to the outer key with its brace and then to the nested one, so
    // confirmAlert({ primaryAction: { title: "Delete" } }) gives Delete.
    return firstQuotedOrBound(strictCallPrefixPattern(callee) + R"(\s*\(\s*\{.*?)" + escapedPatternLiteral(key) +
                                  R"(\s*:\s*\{.*?)" + escapedPatternLiteral(nestedKey) + R"(\s*:\s*)",
                              source);
}

// Reads the first matching call only. None means that the callee was not found or that its
// brackets do not close.
std::optional<std::vector<std::string>> RaycastJavaScriptSourceParser::callArguments(std::string_view callee,
                                                                                     std::string_view source) const {
    if (!mentions(source, callee)) {
        return std::nullopt;
    }
    const auto match = search_->firstMatch(callPrefixPattern(callee) + R"(\s*\()", source);
    if (!match) {
        return std::nullopt;
    }
    // The pattern ends with the opening bracket, so match->end is just where argumentList expects
    // to start.
    return argumentList(source, match->end);
}

// Returns the name of the launch argument passed first to the callee, not its value:
// open(props.arguments.url) gives url.
std::optional<std::string>
RaycastJavaScriptSourceParser::argumentReference(std::string_view callee, std::string_view source,
                                                 const std::vector<std::string>& argumentNames) const {
    // Testing for "arg" is enough, because each form that argumentAccessPattern accepts contains
    // it.
    if (!mentions(source, callee) || !mentions(source, "arg")) {
        return std::nullopt;
    }
    return firstCapture(source, callPrefixPattern(callee) + R"(\s*\(\s*)" + argumentAccessPattern(argumentNames));
}

std::optional<std::string>
RaycastJavaScriptSourceParser::argumentOptionReference(std::string_view callee, std::string_view key,
                                                       std::string_view source,
                                                       const std::vector<std::string>& argumentNames) const {
    if (!mentions(source, callee) || !mentions(source, "arg")) {
        return std::nullopt;
    }
    // The (?s) flag lets the gap cross line breaks, so the key may stand on a later line than the
    // call.
    return firstCapture(source, "(?s)" + strictCallPrefixPattern(callee) + R"(\s*\(\s*\{.*?)" +
                                    escapedPatternLiteral(key) + R"(\s*:\s*)" + argumentAccessPattern(argumentNames));
}

// Lists the variables assigned from getPreferenceValues(), so that a later prefs.token can be
// recognised. The pattern needs a plain name after const, let or var, so a destructured result
// adds nothing.
std::vector<std::string> RaycastJavaScriptSourceParser::preferenceBindingNames(std::string_view source) const {
    if (!mentions(source, "getPreferenceValues")) {
        return {};
    }
    static const std::string pattern =
        R"((?:const|let|var)\s+([A-Za-z_$][A-Za-z0-9_$]*)\s*=\s*getPreferenceValues(?:\s*<[^>]+>)?\s*\(\s*\))";
    std::vector<std::string> names;
    for (const auto& match : search_->allMatches(pattern, source)) {
        names.push_back(*group(match, 1));
    }
    return names;
}

// Returns the preference's name: with const prefs = getPreferenceValues() in the source,
// open(prefs.url) gives url.
std::optional<std::string>
RaycastJavaScriptSourceParser::preferenceReference(std::string_view callee, std::string_view source,
                                                   const std::vector<std::string>& preferenceNames) const {
    // The second test also holds for reads through a variable, since that variable has to be
    // assigned from the call somewhere in the source.
    if (!mentions(source, callee) || !mentions(source, "getPreferenceValues")) {
        return std::nullopt;
    }
    return firstCapture(source,
                        callPrefixPattern(callee) + R"(\s*\(\s*)" + preferenceAccessPattern(source, preferenceNames));
}

std::optional<std::string>
RaycastJavaScriptSourceParser::preferenceOptionReference(std::string_view callee, std::string_view key,
                                                         std::string_view source,
                                                         const std::vector<std::string>& preferenceNames) const {
    if (!mentions(source, callee) || !mentions(source, "getPreferenceValues")) {
        return std::nullopt;
    }
    // Like argumentOptionReference, but for a preference: the value after the key may be a direct
    // read or go through a bound variable.
    return firstCapture(source, "(?s)" + strictCallPrefixPattern(callee) + R"(\s*\(\s*\{.*?)" +
                                    escapedPatternLiteral(key) + R"(\s*:\s*)" +
                                    preferenceAccessPattern(source, preferenceNames));
}

// Merges both sets of declarations into one sorted list without repeats; b and a from the command
// with a from the package give a, b. A missing set counts as empty.
std::vector<std::string>
RaycastJavaScriptSourceParser::preferenceNames(const std::optional<std::vector<RaycastPreferenceManifest>>& command,
                                               const std::optional<std::vector<RaycastPreferenceManifest>>& package) {
    std::vector<std::string> names;
    for (const auto* declarations : {&command, &package}) {
        for (const auto& preference : declarations->value_or(std::vector<RaycastPreferenceManifest>{})) {
            names.push_back(preference.name);
        }
    }
    // Sorting has to come first, because std::unique removes only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Handles two ways of calling showToast. An options object is tried first, and if no title can be
// read from it the positional arguments are used.
std::optional<std::string> RaycastJavaScriptSourceParser::toastText(std::string_view source) const {
    if (const auto title = optionString("showToast", "title", source)) {
        return appendingDetail(*title, optionString("showToast", "message", source));
    }
    const auto arguments = callArguments("showToast", source);
    if (!arguments) {
        return std::nullopt;
    }
    const auto bindings = stringBindings(source);
    std::vector<std::string> texts;
    // Arguments that do not resolve to text are passed over, which is how a leading style falls
    // away: showToast(Toast.Style.Success, "Saved", "3 files") leaves two texts and gives "Saved:
    // 3 files".
    for (const auto& argument : *arguments) {
        if (auto text = resolveStringExpression(argument, bindings)) {
            texts.push_back(std::move(*text));
        }
    }
    if (texts.empty()) {
        return std::nullopt;
    }
    // The first text is the title and the second the detail; further ones are not used.
    return appendingDetail(texts[0], texts.size() > 1 ? std::optional{texts[1]} : std::nullopt);
}

RaycastConfirmationOptions RaycastJavaScriptSourceParser::confirmationOptions(std::string_view source) const {
    if (source.find("confirmAlert") == std::string_view::npos) {
        return {};
    }
    auto title = optionString("confirmAlert", "title", source);
    // The title decides: without one that can be read, the message and button title are not looked
    // up and the result is empty. With a title, either of the other two may still be none.
    if (!title) {
        return {};
    }
    return {std::move(title), optionString("confirmAlert", "message", source),
            nestedOptionString("confirmAlert", "primaryAction", "title", source)};
}

} // namespace kestrovane
