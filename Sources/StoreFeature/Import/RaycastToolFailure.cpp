/*
 * Turns the raw output of git, npm and esbuild into one readable sentence, with a kind for git and
 * npm failures. Output is split into lines, stripped of tool prefixes and cleared of progress
 * noise, and what remains supplies the reason. The git and npm paths first look for signs of an
 * unreachable host, and go on to a more specific cause if there are none. Searches that fail count
 * as no match, so the result falls back to a more general sentence. The regular expressions are
 * function-local statics, built on first use and shared by later calls.
 */
#include "StoreFeature/Import/RaycastToolFailure.hpp"

#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"

#include <array>

namespace kestrovane {

RaycastToolError::RaycastToolError(Kind kind, const std::string& sentence)
    : std::runtime_error(sentence), kind_(kind) {}

namespace RaycastToolFailure {
namespace {

// Prefixes tools put before the words that matter.
constexpr std::array<std::string_view, 6> messagePrefixes = {"npm ERR! ", "npm error ", "notarget ",
                                                             "fatal: ",   "error: ",    "remote: "};
// Lines that say how the run went, or where to read more, not what failed.
constexpr std::array<std::string_view, 14> noisePrefixes = {"Cloning into ",
                                                            "hint: ",
                                                            "warning: ",
                                                            "npm WARN",
                                                            "npm warn",
                                                            "code ",
                                                            "errno ",
                                                            "syscall ",
                                                            "A complete log of this run",
                                                            "Log files were not written",
                                                            "Receiving objects",
                                                            "Resolving deltas",
                                                            "Enumerating objects",
                                                            "Counting objects"};

bool startsWithAny(std::string_view line, const auto& prefixes) {
    for (const std::string_view prefix : prefixes) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Runs until a pass removes nothing, because prefixes stack in varying order. "remote: fatal:
// denied" loses "remote: " in the first pass and "fatal: " in the second, leaving "denied"; the
// third changes nothing and ends the loop.
std::string withoutPrefixes(std::string line) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const std::string_view prefix : messagePrefixes) {
            if (line.starts_with(prefix)) {
                line = text::trimmed(std::string_view(line).substr(prefix.size()));
                stripped = true;
            }
        }
    }
    return line;
}

// The first capture of `pattern` in `output`, for the program's own patterns.
std::optional<std::string> captured(const RegularExpression& pattern, std::string_view output, std::size_t group = 1) {
    const auto match = pattern.firstMatch(output);
    // A failed search, no match and a missing group all give none. So does a group that took no
    // part in the match, since its own entry is empty.
    if (match.failed() || !match.value() || match.value()->groups.size() <= group) {
        return std::nullopt;
    }
    return match.value()->groups[group];
}

// The sentence ends with one full stop.
std::string sentence(std::string text) {
    if (!text.ends_with('.') && !text.ends_with('!') && !text.ends_with('?')) {
        text += '.';
    }
    return text;
}

// The last meaningful line serves as the reason, where `npmError` takes the first one.
std::string lastLine(std::string_view output) {
    const auto lines = meaningfulLines(output);
    return lines.empty() ? "it gave no reason" : lines.back();
}

// What git was asked to do, as the sentence's verb: "clone <address>", "fetch <ref>".
std::string gitTask(const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        // Options whose value is the next argument.
        if (arguments[index] == "-C" || arguments[index] == "--depth") {
            // Skips the value too, or it would be taken for a word: "-C", "/work", "fetch",
            // "--depth", "1", "origin", "main" leaves fetch, origin, main. An option at the very
            // end simply ends the loop.
            ++index;
        } else if (!arguments[index].starts_with('-')) {
            words.push_back(arguments[index]);
        }
    }
    if (words.empty()) {
        return "run";
    }
    const auto& command = words.front();
    // Clone names its first operand, the address, since a target folder may follow it. Fetch names
    // the last, so "fetch origin main" becomes "fetch main".
    if (command == "clone" && words.size() > 1) {
        return "clone " + words[1];
    }
    if (command == "fetch" && words.size() > 1) {
        return "fetch " + words.back();
    }
    if (command == "checkout") {
        return "check out " + (words.size() > 1 ? words.back() : std::string("the fetched files"));
    }
    if (command == "sparse-checkout") {
        return "choose the folders to check out";
    }
    if (command == "reset") {
        return "update the checked-out files";
    }
    return "run " + command;
}

// Refused logins and unreadable user names count as a missing repository, as do missing refs and
// branches. A search that fails counts as not missing, which makes the kind `failed`.
bool namesMissingRepository(std::string_view output) {
    static const RegularExpression missing(
        R"(Repository not found|repository '[^']*' not found|could not read Username|Authentication failed|)"
        R"(does not appear to be a git repository|couldn't find remote ref|Could not find remote branch)",
        RegexOptions{.caseInsensitive = true});
    const auto match = missing.firstMatch(output);
    return !match.failed() && match.value().has_value();
}

} // namespace

std::vector<std::string> meaningfulLines(std::string_view output) {
    std::vector<std::string> lines;
    for (const auto raw : text::splitLines(output)) {
        // Prefixes go before the noise test, so that "npm ERR! code E404" is seen as "code E404"
        // and dropped, and "remote: Counting objects: 5" likewise.
        auto line = withoutPrefixes(text::trimmed(raw));
        if (line.empty() || startsWithAny(line, noisePrefixes) || line.ends_with("-debug-0.log") ||
            line.starts_with("npm ERR!") || line.starts_with("npm error")) {
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Returns the finished sentence about the host, not the host name. The patterns are tried in list
// order, so an earlier pattern wins even where a later one matches nearer the start of the output.
std::optional<std::string> unreachableHost(std::string_view output) {
    static const std::array<RegularExpression, 5> hostPatterns = {
        RegularExpression(R"(Could not resolve host: ([^\s'"]+))"),
        RegularExpression(R"(Failed to connect to ([^\s'"]+) port)"),
        RegularExpression(R"(Could not resolve hostname ([^\s:'"]+))"),
        RegularExpression(R"(getaddrinfo (?:ENOTFOUND|EAI_AGAIN) ([^\s'"]+))"),
        RegularExpression(R"(request to [a-z]+://([^/\s:'"]+)\S* failed, reason)"),
    };
    for (const auto& pattern : hostPatterns) {
        if (auto host = captured(pattern, output)) {
            return RaycastImportError::unreachableHost(std::move(*host)).what();
        }
    }
    // "unable to access '<address>': <why>", where the why is not an answer of the server's.
    static const RegularExpression unableToAccess(R"(unable to access '[a-z]+://([^/:']+)[^']*': (.*))");
    const auto match = unableToAccess.firstMatch(output);
    if (match.failed() || !match.value()) {
        return std::nullopt;
    }
    const auto& groups = match.value()->groups;
    // "The requested URL returned error: 403" means the host did answer, so this is not a
    // connection failure and the caller goes on to look for another cause.
    if (!groups[1] || text::contains(groups[2].value_or(""), "returned error")) {
        return std::nullopt;
    }
    return RaycastImportError::unreachableHost(*groups[1]).what();
}

RaycastToolError gitError(const std::vector<std::string>& arguments, std::string_view output) {
    // Tested first, so that a network failure is not reported as a missing repository or by
    // whichever line came last.
    if (auto unreachable = unreachableHost(output)) {
        return {RaycastToolError::Kind::unreachable, *unreachable};
    }
    const auto kind =
        namesMissingRepository(output) ? RaycastToolError::Kind::notFound : RaycastToolError::Kind::failed;
    // For fetch, origin, main and the output "fatal: couldn't find remote ref main" the kind is
    // `notFound` and the sentence "git could not fetch main: couldn't find remote ref main."
    return {kind, sentence("git could not " + gitTask(arguments) + ": " + lastLine(output))};
}

RaycastToolError npmError(std::string_view output) {
    if (auto unreachable = unreachableHost(output)) {
        return {RaycastToolError::Kind::unreachable, *unreachable};
    }
    static const std::array<RegularExpression, 3> packagePatterns = {
        RegularExpression(R"('([^'\s]+@[^'\s]+)' is not in (?:this|the npm) registry)"),
        RegularExpression(R"(No matching version found for (\S+?)\.?(?:\s|$))"),
        RegularExpression(R"(404 Not Found - GET \S+/((?:@[^/\s]+/)?[^/\s]+) )"),
    };
    // Stands in the sentence when no pattern finds a package.
    std::string package = "the extension's dependencies";
    for (const auto& pattern : packagePatterns) {
        // The request path may carry a scoped name with its slash encoded: "@scope%2fname" becomes
        // "@scope/name".
        if (auto named = captured(pattern, output)) {
            package = text::replacingAll(*named, "%2f", "/");
            break;
        }
    }
    const auto lines = meaningfulLines(output);
    const auto line = lines.empty() ? std::string("it gave no reason") : lines.front();
    return {RaycastToolError::Kind::failed, sentence("npm could not install " + package + ": " + line)};
}

// Prefers the text after the first "[ERROR]" up to the line's end, and falls back to the last
// meaningful line. Entry src/a.tsx with "[ERROR] Unexpected token" gives "esbuild could not bundle
// src/a.tsx: Unexpected token."
std::string esbuildSentence(const std::string& entry, std::string_view output) {
    static const RegularExpression firstError(R"(\[ERROR\] ([^\r\n]+))");
    const auto error = captured(firstError, output);
    return sentence("esbuild could not bundle " + entry + ": " + (error ? text::trimmed(*error) : lastLine(output)));
}

} // namespace RaycastToolFailure

} // namespace kestrovane
