#include "KestrovaneShared/Text/LinkDetector.hpp"

#include "KestrovaneShared/Text/RegularExpression.hpp"

#include <algorithm>
#include <string>

namespace kestrovane {
namespace {

// A link starts after a character that cannot be part of a scheme and runs over
// the characters a URL may hold, apostrophes and square brackets excepted.
// Group 1 is the scheme; a "www." link has none.
const RegularExpression& linkPattern() {
    static const RegularExpression pattern(R"((?<![A-Za-z0-9+.\-])(?:([A-Za-z][A-Za-z0-9+.\-]*:/|mailto:)|www\.))"
                                           R"([A-Za-z0-9\-._~:/?#@!$&()*+,;=%]+)",
                                           {.caseInsensitive = true});
    return pattern;
}

// Without the sentence punctuation and closing brackets that end the text
// around a link rather than the link itself.
std::string_view withoutTrailingPunctuation(std::string_view link) {
    while (!link.empty()) {
        const char last = link.back();
        const bool unbalancedParenthesis =
            last == ')' && std::count(link.begin(), link.end(), '(') < std::count(link.begin(), link.end(), ')');
        if (std::string_view(".,;:!?").find(last) == std::string_view::npos && !unbalancedParenthesis) {
            break;
        }
        link.remove_suffix(1);
    }
    return link;
}

} // namespace

std::vector<URL> detectedLinks(std::string_view text) {
    const auto matches = linkPattern().allMatches(text);
    if (matches.failed()) {
        return {};
    }
    std::vector<URL> links;
    for (const auto& match : matches.value()) {
        const auto written = withoutTrailingPunctuation(text.substr(match.begin, match.end - match.begin));
        const bool hasScheme = match.groups.size() > 1 && match.groups[1];
        auto url = URL::parsed(hasScheme ? std::string(written) : "http://" + std::string(written));
        if (url) {
            links.push_back(std::move(*url));
        }
    }
    return links;
}

} // namespace kestrovane
