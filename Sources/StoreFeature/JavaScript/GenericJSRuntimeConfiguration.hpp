#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What the host needs to start one imported command: where the extension's
// preference values, the command's local storage and its assets live, which
// preferences are checkboxes (extension's first, then the command's, each in
// declaration order), the command's mode, the helper programs it may run, and
// how it was started: the argument values typed beside the query (or handed
// on by the command that launched it), by the argument's name, the launch type
// and the launch context; and the names the command reads of itself and its
// extension.
struct GenericJSRuntimeConfiguration {
    std::string preferencesPath{};
    std::string storagePath{};
    // No trailing "/".
    std::string assetsPath{};
    std::vector<std::string> booleanPreferenceKeys{};
    std::string commandMode{};
    std::optional<std::string> openExecutablePath{};
    std::optional<std::string> clipboardReadExecutablePath{};
    // What the clipboard reader is run with; absent when it takes nothing.
    std::optional<std::vector<std::string>> clipboardReadArguments{};
    // The display variables the clipboard reader is run with, beside the host's
    // own environment, which has none; written only when there are some.
    std::map<std::string, std::string> clipboardReadEnvironment{};
    // Always written; an absent member reads as no arguments.
    std::map<std::string, std::string> arguments{};
    // Always written; an absent member reads as "userInitiated".
    std::string launchType{userInitiatedLaunch};
    // The JSON text of the context another command of the extension launched
    // this one with; absent when the user started it.
    std::optional<std::string> launchContext{};
    // The command's and its extension's names and the extension's author, as
    // the manifest gives them; the author is absent when it names none.
    std::optional<std::string> commandName{};
    std::optional<std::string> extensionName{};
    std::optional<std::string> ownerOrAuthorName{};

    static constexpr const char* userInitiatedLaunch = "userInitiated";
    // Launched by another command to run without being seen.
    static constexpr const char* backgroundLaunch = "background";

    bool operator==(const GenericJSRuntimeConfiguration&) const = default;
};

// The same coding rules as the snapshot documents; decoding throws JsonDecodingError.
[[nodiscard]] nlohmann::json encodeGenericJSRuntimeConfiguration(const GenericJSRuntimeConfiguration& configuration);
[[nodiscard]] GenericJSRuntimeConfiguration decodeGenericJSRuntimeConfiguration(const nlohmann::json& value);

} // namespace kestrovane
