/*
 * Builds the HTTP request for a remote JSON list from its description, the user's preferences and
 * the search text. The request method settles the address first, then adds the headers and body,
 * and calls authorize last, because the credentials depend on where the request goes. A problem
 * ends in an exception instead of a partial request: HTTPDataError for an address without scheme
 * or host, RaycastRemoteJSONListError for missing credentials or a transport that may not carry
 * them. No state is kept between calls.
 */
#include "StoreFeature/Runtimes/RaycastRemoteJSONRequestBuilder.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/HTTP/HTTPDataError.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/Base64.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONListError.hpp"

#include <nlohmann/json.hpp>

#include <span>

namespace kestrovane {
namespace {

constexpr std::string_view queryPlaceholder = "{query}";
constexpr std::string_view escapedQueryPlaceholder = "${query}";

// No name and no stored value both give an empty string, so urlString can join the result without
// a further test.
std::string trimmedValue(const std::optional<std::string>& name,
                         const RaycastRemoteJSONRequestBuilder::PreferenceValues& preferences) {
    if (!name) {
        return {};
    }
    const auto found = preferences.find(*name);
    return found == preferences.end() ? std::string() : text::trimmed(found->second);
}

bool startsWithWebScheme(std::string_view text) {
    const auto lower = text::lowercased(text.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// Turns a missing value into an empty string, which is what authorize tests before it builds a
// header.
std::string credential(const std::string& name, const RaycastRemoteJSONRequestBuilder::PreferenceValues& preferences) {
    return RaycastRemoteJSONRequestBuilder::preferenceValue(name, preferences).value_or("");
}

// Credentials travel only where nobody on the way can read them.
void requireSafeTransport(const HTTPRequest& request, const std::string& extensionTitle) {
    const auto url = URL::parsed(request.url);
    // An address that does not parse leaves the scheme empty, which matches neither case below and
    // ends in the exception. Plain http passes only when the host is this computer.
    const auto scheme = url ? text::lowercased(url->scheme()) : std::string();
    if (scheme == "https" || (scheme == "http" && url->host() && isLoopbackHost(text::lowercased(*url->host())))) {
        return;
    }
    throw RaycastRemoteJSONListError(1, "Kestrovane sends the credentials of " + extensionTitle +
                                            " only over https or to this computer. Use an https address.");
}

} // namespace

std::optional<std::string> RaycastRemoteJSONRequestBuilder::preferenceValue(const std::string& name,
                                                                            const PreferenceValues& preferences) {
    const auto found = preferences.find(name);
    return found == preferences.end() ? std::nullopt : nonEmptyTrimmed(found->second);
}

std::string RaycastRemoteJSONRequestBuilder::normalizedBaseURL(std::string_view base) {
    auto normalized = text::trimmed(base);
    if (normalized.ends_with('/')) {
        normalized.pop_back();
    }
    if (normalized.empty() || startsWithWebScheme(normalized)) {
        return normalized;
    }
    return "https://" + normalized;
}

std::string RaycastRemoteJSONRequestBuilder::urlString(const StaticRaycastRemoteJSONList& list,
                                                       const PreferenceValues& preferences, std::string_view query) {
    // The placeholder is filled in before the base is put in front, so braces in a user's base
    // address are left alone.
    auto address = text::replacingAll(list.url, queryPlaceholder, percentEncoded(query));
    if (!list.baseURLPreferenceName) {
        return address;
    }
    // The override wins when it has a value; otherwise the ordinary base preference is used, which
    // may turn out empty.
    auto base = list.overrideBaseURLPreferenceName ? preferenceValue(*list.overrideBaseURLPreferenceName, preferences)
                                                   : std::nullopt;
    if (!base) {
        base = trimmedValue(list.baseURLPreferenceName, preferences);
    }
    return normalizedBaseURL(*base) + address;
}

std::string RaycastRemoteJSONRequestBuilder::jsonEscaped(std::string_view text) {
    try {
        const auto literal = writeJson(nlohmann::json(std::string(text)), JsonLayout::compact);
        // Drops the quotes around the JSON literal, because the template supplies its own. The
        // query a"b is written as "a\"b" and returned as a\"b.
        return literal.substr(1, literal.size() - 2);
    } catch (const std::exception&) {
        return std::string(text);
    }
}

std::optional<std::string> RaycastRemoteJSONRequestBuilder::body(const StaticRaycastRemoteJSONList& list,
                                                                 std::string_view query) {
    if (!list.bodyTemplate) {
        return std::nullopt;
    }
    // One pass, so a query that itself holds a placeholder is never filled in again.
    const std::string_view templateText = *list.bodyTemplate;
    const auto escaped = jsonEscaped(query);
    std::string body;
    for (std::size_t index = 0; index < templateText.size();) {
        const auto rest = templateText.substr(index);
        // The dollar sign belongs to the placeholder and is consumed with it. In {"q": "${query}"}
        // the query a"b therefore gives {"q": "a\"b"}, with no stray dollar sign; the form without
        // the dollar sign inserts the query as typed.
        if (rest.starts_with(escapedQueryPlaceholder)) {
            body += escaped;
            index += escapedQueryPlaceholder.size();
        } else if (rest.starts_with(queryPlaceholder)) {
            body += query;
            index += queryPlaceholder.size();
        } else {
            body += templateText[index++];
        }
    }
    return body;
}

void RaycastRemoteJSONRequestBuilder::authorize(HTTPRequest& request, const StaticRaycastRemoteJSONList& list,
                                                const std::string& extensionTitle,
                                                const PreferenceValues& preferences) {
    if (!list.auth) {
        return;
    }
    // The header is worked out before the address is checked, so a user who has neither set the
    // credentials nor used https is first told which preferences to configure. Both branches
    // return a std::string, as std::visit needs one common result type.
    const auto header = std::visit(
        Overloaded{
            [&](const StaticRaycastRemoteJSONBearerAuth& bearer) {
                const auto token = credential(bearer.tokenPreference, preferences);
                if (token.empty()) {
                    throw RaycastRemoteJSONListError(1, "Configure " + bearer.tokenPreference + " before loading " +
                                                            extensionTitle + ".");
                }
                return "Bearer " + token;
            },
            [&](const StaticRaycastRemoteJSONBasicAuth& basic) {
                const auto user = credential(basic.usernamePreference, preferences);
                const auto password = credential(basic.passwordPreference, preferences);
                if (user.empty() || password.empty()) {
                    throw RaycastRemoteJSONListError(1, "Configure " + basic.usernamePreference + " and " +
                                                            basic.passwordPreference + " preferences before loading " +
                                                            extensionTitle + ".");
                }
                // Basic authentication sends the user name and password joined by a colon and
                // encoded as Base64, so "u" and "p" are encoded as "u:p".
                const auto pair = user + ":" + password;
                return "Basic " +
                       base64Encoded(std::span(reinterpret_cast<const std::uint8_t*>(pair.data()), pair.size()));
            },
        },
        *list.auth);
    // Must stay ahead of the next line, so that the header is added only once the address has been
    // accepted. Lists without credentials returned earlier and may use plain http.
    requireSafeTransport(request, extensionTitle);
    request.headers.emplace_back("Authorization", header);
}

HTTPRequest RaycastRemoteJSONRequestBuilder::request(const StaticRaycastRemoteJSONList& list,
                                                     const PreferenceValues& preferences, std::string_view query,
                                                     const std::string& extensionTitle) {
    const auto url = URL::parsed(urlString(list, preferences, query));
    // Catches a base preference left empty as well as a malformed address, before a request is
    // built around it.
    if (!url || url->scheme().empty() || !url->host() || url->host()->empty()) {
        throw HTTPDataError(HTTPDataError::Kind::badURL);
    }
    HTTPRequest request{.url = url->absoluteString(), .method = list.method, .timeout = timeout};
    request.headers.emplace_back("Accept", "application/json");
    // Lists without a body template send neither a body nor a content type. An empty template
    // still counts as a body and gets the header.
    if (const auto body = RaycastRemoteJSONRequestBuilder::body(list, query)) {
        request.body.assign(body->begin(), body->end());
        request.headers.emplace_back("Content-Type", "application/json");
    }
    authorize(request, list, extensionTitle, preferences);
    return request;
}

} // namespace kestrovane
