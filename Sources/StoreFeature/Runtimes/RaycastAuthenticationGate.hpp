#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class RaycastExtensionImportService;

// Whether an imported command must first get an account or its credentials:
// it signs in with OAuth, or its import declares credential preferences
// (passwords, tokens, keys, secrets) that have no value yet.
struct RaycastAuthenticationGate {
    // The runtime that asks for the sign-in or the credentials before the command runs.
    static constexpr auto runtimeID = "raycast-authentication";

    const RaycastExtensionImportService& importService;

    [[nodiscard]] bool needsAuthenticationGate(const StoreExtensionCommand& command,
                                               const StoreInstalledExtension& summary) const;
    // The missing required preferences, then the missing credential ones; empty
    // when the import declares no credential preference.
    [[nodiscard]] std::vector<StoreExtensionPreference>
    missingCredentialPreferences(const StoreInstalledExtension& summary) const;
    [[nodiscard]] bool hasCredentialPreference(const StoreInstalledExtension& summary) const;

    [[nodiscard]] static bool usesOAuth(const StoreExtensionCommand& command);
    [[nodiscard]] static bool isCredentialPreference(const StoreExtensionPreference& preference);
    // The trimmed address when it is an http or https URL: the only kind the
    // gate opens.
    [[nodiscard]] static std::optional<std::string> signInAddress(const std::string& text);
};

} // namespace kestrovane
