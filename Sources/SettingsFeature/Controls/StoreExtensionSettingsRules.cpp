/*
 * Stateless rules that turn an extension's declarations, stored values and routes into what its
 * settings page shows. Preference types are compared as exact strings, while switch values are
 * read loosely and written in one form. The three alert functions take the same errors and share
 * one precedence, so a change to the order in one has to be made in the others.
 */
#include "SettingsFeature/Controls/StoreExtensionSettingsRules.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace kestrovane {

std::vector<StoreExtensionPreference>
StoreExtensionSettingsRules::declaredAmong(const std::vector<StoreExtensionPreference>& cached,
                                           const std::vector<StoreExtensionPreference>& declarations) {
    // Only names are taken from `declarations`; the entries returned are the cached ones, with the
    // cache's own fields. A name declared twice still yields its cached entry once.
    std::set<std::string> names;
    for (const auto& declaration : declarations) {
        names.insert(declaration.name);
    }
    std::vector<StoreExtensionPreference> result;
    std::copy_if(cached.begin(), cached.end(), std::back_inserter(result),
                 [&names](const StoreExtensionPreference& preference) { return names.contains(preference.name); });
    return result;
}

std::string StoreExtensionSettingsRules::unsetValue(const StoreExtensionPreference& preference) {
    // A default that is present but empty wins over the type's fallback: a checkbox with the
    // default "" reads as "", which `isTruthy` counts as off.
    if (preference.defaultValue) {
        return *preference.defaultValue;
    }
    return preference.type == "checkbox" ? "false" : "";
}

bool StoreExtensionSettingsRules::lacksRequiredValue(const StoreExtensionPreference& preference,
                                                     std::string_view value) {
    // White space alone counts as blank. A required checkbox without a default passes on its unset
    // value, since "false" is not blank.
    return preference.required && text::trimmed(value).empty();
}

StoreExtensionSettingsRules::PreferenceEditor
StoreExtensionSettingsRules::editor(const StoreExtensionPreference& preference) {
    if (preference.type == "checkbox") {
        return PreferenceEditor::toggle;
    }
    // `options` may be absent or present but empty; either way there is nothing to choose from,
    // and the preference falls through to the text field.
    if (preference.type == "dropdown" && preference.options && !preference.options->empty()) {
        return PreferenceEditor::dropdown;
    }
    if (preference.type == "password") {
        return PreferenceEditor::secureField;
    }
    return PreferenceEditor::textField;
}

std::string_view StoreExtensionSettingsRules::name(PreferenceEditor editor) {
    switch (editor) {
    case PreferenceEditor::toggle:
        return "toggle";
    case PreferenceEditor::dropdown:
        return "dropdown";
    case PreferenceEditor::secureField:
        return "secureField";
    case PreferenceEditor::textField:
        return "textField";
    }
    // Reached only by a value outside the enumerators. Without a `default` label, compilers that
    // check enum switches can point out a missing case.
    return "textField";
}

bool StoreExtensionSettingsRules::isTruthy(std::string_view value) {
    static constexpr std::array<std::string_view, 4> truthy{"1", "true", "yes", "on"};
    // " Yes " becomes "yes" and is on; "2" and the empty text are off.
    const auto normalized = text::lowercased(text::trimmed(value));
    return std::find(truthy.begin(), truthy.end(), normalized) != truthy.end();
}

std::string StoreExtensionSettingsRules::switchValue(bool isOn) {
    // Both results read back correctly through `isTruthy`: "true" is in its list and "false" is
    // not.
    return isOn ? "true" : "false";
}

const StoreExtensionCommand* StoreExtensionSettingsRules::routedCommand(const SettingsDetailRoute& route,
                                                                        const StoreInstalledExtension& extension) {
    const auto* commandRoute = std::get_if<SettingsDetailRoute::StoreCommandPreferences>(&route.value);
    // The extension is checked before the command name, since two extensions may each have a
    // command of the same name.
    if (commandRoute == nullptr || commandRoute->importID != extension.id) {
        return nullptr;
    }
    const auto found = std::find_if(
        extension.commands.begin(), extension.commands.end(),
        [commandRoute](const StoreExtensionCommand& command) { return command.name == commandRoute->command; });
    // The pointer leads into `extension.commands`, so it holds only while the extension lives and
    // that vector is not changed.
    return found != extension.commands.end() ? &*found : nullptr;
}

std::optional<std::string> StoreExtensionSettingsRules::commandIconPath(const StoreExtensionCommand& command,
                                                                        const StoreInstalledExtension& extension) {
    // Falls back only when the command has no path at all; the result is none when the extension
    // has none either.
    return command.iconPath ? command.iconPath : extension.iconPath;
}

bool StoreExtensionSettingsRules::isAlertPresented(const std::optional<std::string>& commandEnablementError,
                                                   const std::optional<std::string>& storePreferenceError,
                                                   const std::optional<std::string>& buildFolderFailure) {
    return commandEnablementError || storePreferenceError || buildFolderFailure;
}

std::string StoreExtensionSettingsRules::alertTitle(const std::optional<std::string>& commandEnablementError,
                                                    const std::optional<std::string>& storePreferenceError,
                                                    const std::optional<std::string>& buildFolderFailure) {
    // The folder's title needs both other errors absent, to match the message. With a preference
    // error and a folder failure, the title is “Couldn’t Update Command” and the message is the
    // preference's.
    const bool tellsFolder = !commandEnablementError && !storePreferenceError && buildFolderFailure;
    return tellsFolder ? "Couldn’t Open Folder" : "Couldn’t Update Command";
}

std::string StoreExtensionSettingsRules::alertMessage(const std::optional<std::string>& commandEnablementError,
                                                      const std::optional<std::string>& storePreferenceError,
                                                      const std::optional<std::string>& buildFolderFailure) {
    // The outermost `value_or` wins, so the command's error hides the other two. The fallback text
    // appears only when all three are absent.
    return commandEnablementError.value_or(
        storePreferenceError.value_or(buildFolderFailure.value_or(alertFallbackMessage)));
}

StoreExtensionSettingsRules::IconPlaceholder StoreExtensionSettingsRules::iconPlaceholder(double size) {
    // Both measures scale with the tile: a size of 32 gives a radius of 7.68 and a symbol of 16.
    return {.cornerRadius = 0.24 * size, .symbolSize = 0.5 * size};
}

} // namespace kestrovane
