/*
 * Decides whether an imported command is held back behind a sign-in or credentials step. The
 * decision combines the import's preference declarations, their current values read through the
 * import service, and the command's analysis. Missing values are worked out first, because
 * filled-in credentials settle the question before the OAuth signs are looked at. The gate keeps
 * no values itself; it holds a reference to the import service, which must outlive it.
 */
#include "StoreFeature/Runtimes/RaycastAuthenticationGate.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace kestrovane {
namespace {

// Matched as substrings of text from credentialWords, so an entry must be lower case and hold no
// '-', ' ' or '.', or it could not match.
constexpr std::array<std::string_view, 9> credentialFragments = {
    "token", "apikey", "api_key", "secret", "password", "accesstoken", "access_token", "clientsecret", "client_secret",
};

// Folds case and separators: "API Key" and "api-key" both become "api_key", while "apiKey" becomes
// "apikey", which is why both spellings are listed.
std::string credentialWords(std::string_view text) {
    auto words = text::lowercased(text);
    std::ranges::replace_if(
        words, [](char character) { return character == '-' || character == ' ' || character == '.'; }, '_');
    return words;
}

} // namespace

bool RaycastAuthenticationGate::needsAuthenticationGate(const StoreExtensionCommand& command,
                                                        const StoreInstalledExtension& summary) const {
    const auto missing = missingCredentialPreferences(summary);
    if (hasCredentialPreference(summary) && missing.empty()) {
        return false;
    }
    // Comes after the check above: an OAuth command whose import has its credentials filled in
    // runs without the gate.
    if (usesOAuth(command)) {
        return true;
    }
    // Another runtime already serves the command, so missing values do not gate it. A command
    // marked with this gate's own ID goes on to be judged by its values.
    if (command.nativeRuntime && command.nativeRuntime->runtimeID != runtimeID) {
        return false;
    }
    return !missing.empty();
}

std::vector<StoreExtensionPreference>
RaycastAuthenticationGate::missingCredentialPreferences(const StoreInstalledExtension& summary) const {
    const auto preferences = importService.preferences(summary);
    if (std::ranges::none_of(preferences, isCredentialPreference)) {
        return {};
    }
    // The record at hand gives the defaults: loading it anew would ask the
    // runtimes about it again while they annotate it.
    const auto values = importService.storedPreferenceValues(summary.id).value_or(defaultPreferenceValues(summary));
    // A blank value counts as missing, just like an absent one.
    const auto isMissing = [&](const StoreExtensionPreference& preference) {
        const auto found = values.find(preference.name);
        return found == values.end() || text::trimmed(found->second).empty();
    };
    std::vector<StoreExtensionPreference> missing;
    std::set<std::string> names;
    // An optional "token" followed by a required "region", both blank, gives "region", "token".
    // The name set keeps a required credential from being added again in the second pass.
    for (const bool requiredPass : {true, false}) {
        for (const auto& preference : preferences) {
            const bool wanted = requiredPass ? preference.required : isCredentialPreference(preference);
            if (wanted && isMissing(preference) && names.insert(preference.name).second) {
                missing.push_back(preference);
            }
        }
    }
    return missing;
}

bool RaycastAuthenticationGate::hasCredentialPreference(const StoreInstalledExtension& summary) const {
    return std::ranges::any_of(importService.preferences(summary), isCredentialPreference);
}

bool RaycastAuthenticationGate::usesOAuth(const StoreExtensionCommand& command) {
    const auto& analysis = command.analysis;
    if (std::ranges::find(analysis.requiredAdapters, "OAuth/authentication") != analysis.requiredAdapters.end()) {
        return true;
    }
    return std::ranges::any_of(analysis.blockers, [](const std::string& blocker) {
        const auto folded = text::lowercased(blocker);
        return text::contains(folded, "auth") || text::contains(folded, "access token");
    });
}

bool RaycastAuthenticationGate::isCredentialPreference(const StoreExtensionPreference& preference) {
    const auto type = text::lowercased(preference.type);
    if (type == "password" || type == "securefield") {
        return true;
    }
    // The parts are joined with a space, which credentialWords has turned to '_' inside them, so
    // no fragment matches across two parts: name "api" and title "key" give "api key", no match.
    std::string joined = credentialWords(preference.name) + " " + credentialWords(preference.title);
    for (const auto& part : {preference.label, preference.description, preference.placeholder}) {
        if (part) {
            joined += " " + credentialWords(*part);
        }
    }
    return std::ranges::any_of(credentialFragments,
                               [&](std::string_view fragment) { return text::contains(joined, fragment); });
}

std::optional<std::string> RaycastAuthenticationGate::signInAddress(const std::string& text) {
    auto address = text::trimmed(text);
    const auto parsed = WebURL::parsed(address);
    if (!parsed || parsed->host.empty()) {
        return std::nullopt;
    }
    // The scheme is compared in lower case, so "HTTPS" passes, but the address is returned as
    // written apart from the trimming.
    const auto scheme = text::lowercased(parsed->scheme);
    return scheme == "http" || scheme == "https" ? std::optional(std::move(address)) : std::nullopt;
}

} // namespace kestrovane
