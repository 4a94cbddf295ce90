#pragma once

#include "KestrovaneShared/HTTP/HTTPRequest.hpp"
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Builds the one HTTP request of a remote list from its description, the typed
// query and the extension's preference values. Pure; failures are thrown.
struct RaycastRemoteJSONRequestBuilder {
    using PreferenceValues = std::map<std::string, std::string>;

    static constexpr std::chrono::seconds timeout{60};

    // The value trimmed of white space and line breaks; none when missing or blank.
    [[nodiscard]] static std::optional<std::string> preferenceValue(const std::string& name,
                                                                    const PreferenceValues& preferences);
    // Trimmed, one trailing "/" removed, "https://" put in front unless it starts
    // with "http://" or "https://" in any case; empty stays empty.
    [[nodiscard]] static std::string normalizedBaseURL(std::string_view base);
    // The list's address with every "{query}" replaced by the query encoded as a
    // query component (only letters, digits and "-._~" stay as they are), after
    // the normalized base address when the list names its preference.
    [[nodiscard]] static std::string urlString(const StaticRaycastRemoteJSONList& list,
                                               const PreferenceValues& preferences, std::string_view query);
    // The text as it stands inside a JSON string literal, "/" written "\/".
    [[nodiscard]] static std::string jsonEscaped(std::string_view text);
    // The body template with "${query}" replaced by the escaped query and
    // "{query}" by the query as typed; none without a template.
    [[nodiscard]] static std::optional<std::string> body(const StaticRaycastRemoteJSONList& list,
                                                         std::string_view query);
    // Adds the Authorization header the list's credentials call for. Throws
    // RaycastRemoteJSONListError when a credential is blank, or when the address
    // is neither https nor a loopback address.
    static void authorize(HTTPRequest& request, const StaticRaycastRemoteJSONList& list,
                          const std::string& extensionTitle, const PreferenceValues& preferences);
    // The whole request. Throws HTTPDataError (badURL) for an address that is not
    // an absolute URL with a host, and what `authorize` throws.
    [[nodiscard]] static HTTPRequest request(const StaticRaycastRemoteJSONList& list,
                                             const PreferenceValues& preferences, std::string_view query,
                                             const std::string& extensionTitle);
};

} // namespace kestrovane
