/*
 * Turns link text into destinations, a settings page or a not-found message, and keeps no state
 * between calls. The public functions parse through schemeAndHost, which returns views into the
 * caller's text, so that text must outlive the parsed parts. destinations and notFound complement
 * each other: notFound runs destinations on its one URL and answers only when the scheme is the
 * application's and the result is empty.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "SettingsFeature/Navigation/SettingsPane.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrovane {
namespace {

struct SchemeAndHost {
    std::string_view scheme;
    std::string_view host;
    // What follows the authority: the path, query and fragment.
    std::string_view rest;
};

// A name from a link drawn on one line of the heads-up: at most this many bytes,
// cut on a character boundary.
constexpr std::size_t shownNameBytes = 80;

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
    SchemeAndHost parts{url.substr(0, colon), {}, {}};
    auto rest = url.substr(colon + 1);
    // Without "//" there is no authority: "kestrovane:launcher" keeps its scheme, but its host
    // stays empty and it names no destination.
    if (!rest.starts_with("//")) {
        return parts;
    }
    rest.remove_prefix(2);
    // find_first_of gives npos when nothing follows the authority; min turns that into the full
    // length, because the second substr below would throw on a start past the end.
    const auto authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    auto authority = rest.substr(0, authorityEnd);
    parts.rest = rest.substr(authorityEnd);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (const auto portColon = authority.rfind(':'); portColon != std::string_view::npos) {
        authority = authority.substr(0, portColon);
    }
    parts.host = authority;
    return parts;
}

std::string shown(std::string_view name) {
    if (name.size() <= shownNameBytes) {
        return std::string(name);
    }
    auto end = shownNameBytes;
    // name[end] is the first byte left out, in range because the name is longer than the limit.
    // While it is a UTF-8 continuation byte (10xxxxxx) the cut would split a character, so it
    // moves back: a three-byte character at bytes 79 to 81 moves the cut from 80 to 79.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(name.substr(0, end)) + "…";
}

// The path of an extension command's link ("/owner/extension/command"), without its
// leading slash, query and fragment.
std::string_view commandPath(std::string_view rest) {
    rest = rest.substr(0, rest.find_first_of("?#"));
    while (rest.starts_with('/')) {
        rest.remove_prefix(1);
    }
    return rest;
}

// The page of a settings link ("/calendar/" gives "calendar"), empty for Settings as
// the user left it.
std::string_view settingsPagePath(std::string_view rest) {
    auto page = commandPath(rest);
    while (page.ends_with('/')) {
        page.remove_suffix(1);
    }
    return page;
}

bool namesSettings(const SchemeAndHost& parts) {
    if (parts.host != "settings") {
        return false;
    }
    const auto page = settingsPagePath(parts.rest);
    return page.empty() || settingsPane(page).has_value();
}

// "general, clipboard, … and confetti".
std::string settingsPageNames() {
    std::vector<std::string> names;
    for (const auto pane : allSettingsPanes) {
        names.emplace_back(name(pane));
    }
    return text::listedWithAnd(names);
}

} // namespace

std::optional<SettingsPane> DeepLinkRouter::settingsPage(std::string_view url) {
    const auto parts = schemeAndHost(url);
    if (!parts || parts->scheme != "kestrovane" || parts->host != "settings") {
        return std::nullopt;
    }
    return settingsPane(settingsPagePath(parts->rest));
}

bool DeepLinkRouter::isApplicationURL(std::string_view text) {
    const auto parts = schemeAndHost(text);
    return parts && parts->scheme == "kestrovane";
}

// Results follow the order of the URLs and keep duplicates. A URL that names nothing adds no
// entry, so positions need not match those in `urls`.
std::vector<KestrovaneDeepLinkDestination> DeepLinkRouter::destinations(const std::vector<std::string>& urls) {
    std::vector<KestrovaneDeepLinkDestination> result;
    for (const auto& url : urls) {
        if (!isApplicationURL(url)) {
            continue;
        }
        // The same parse already succeeded in isApplicationURL, so the optional holds a value
        // here.
        const auto parts = schemeAndHost(url);
        if (parts->host == "launcher") {
            result.push_back(KestrovaneDeepLinkDestination::launcher);
        } else if (namesSettings(*parts)) {
            result.push_back(KestrovaneDeepLinkDestination::settings);
        }
    }
    return result;
}

std::optional<DeepLinkNotFound> DeepLinkRouter::notFound(std::string_view url) {
    if (!isApplicationURL(url) || !destinations({std::string(url)}).empty()) {
        return std::nullopt;
    }
    const auto parts = schemeAndHost(url);
    const auto command = commandPath(parts->rest);
    // Reached for settings only with an unknown page, since an empty page counts as a destination
    // and has returned above.
    if (parts->host == "settings") {
        return DeepLinkNotFound{
            .title = "Settings page not found: " + shown(settingsPagePath(parts->rest)),
            .advice = "Settings pages are " + settingsPageNames() + ".",
        };
    }
    if ((parts->host == "extensions" || parts->host == "script-commands") && !command.empty()) {
        return DeepLinkNotFound{
            .title = "Extension command not found: " + shown(command),
            .advice = "Links open only the launcher and Settings; run the command from the launcher.",
        };
    }
    return DeepLinkNotFound{
        .title = "Link not found: " + shown(url),
        .advice = "Kestrovane opens kestrovane://launcher and kestrovane://settings.",
    };
}

} // namespace kestrovane
