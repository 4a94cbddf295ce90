#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {
namespace {

struct SchemeAndHost {
    std::string_view scheme;
    std::string_view host;
};

bool isSchemeCharacter(char character, bool first) {
    const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    if (first) {
        return letter;
    }
    return letter || (character >= '0' && character <= '9') || character == '+' || character == '-' || character == '.';
}

// The scheme and the host of an absolute URL ("scheme://user@host:port/path?query#fragment");
// nothing when the text has no scheme.
std::optional<SchemeAndHost> schemeAndHost(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < colon; ++index) {
        if (!isSchemeCharacter(url[index], index == 0)) {
            return std::nullopt;
        }
    }
    SchemeAndHost parts{url.substr(0, colon), {}};
    auto rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return parts;
    }
    rest.remove_prefix(2);
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (const auto portColon = authority.rfind(':'); portColon != std::string_view::npos) {
        authority = authority.substr(0, portColon);
    }
    parts.host = authority;
    return parts;
}

} // namespace

bool DeepLinkRouter::isApplicationURL(std::string_view text) {
    const auto parts = schemeAndHost(text);
    return parts && parts->scheme == "kestrovane";
}

std::vector<KestrovaneDeepLinkDestination> DeepLinkRouter::destinations(const std::vector<std::string>& urls) {
    std::vector<KestrovaneDeepLinkDestination> result;
    for (const auto& url : urls) {
        if (!isApplicationURL(url)) {
            continue;
        }
        const auto parts = schemeAndHost(url);
        if (parts->host == "launcher") {
            result.push_back(KestrovaneDeepLinkDestination::launcher);
        } else if (parts->host == "settings") {
            result.push_back(KestrovaneDeepLinkDestination::settings);
        }
    }
    return result;
}

} // namespace kestrovane
