/*
 * Finds the required preferences that still lack a usable value and joins their titles into one
 * phrase for the user.
 */
#include "StoreFeature/Runtimes/RaycastRequiredPreferences.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <set>

namespace kestrovane::RaycastRequiredPreferences {

std::vector<StoreExtensionPreference> missing(const StoreInstalledExtension& extension,
                                              const StoreExtensionCommand& command,
                                              const RaycastPreferenceValues& stored) {
    const auto hasValue = [&](const StoreExtensionPreference& preference) {
        const auto found = stored.find(preference.name);
        // The default is read only when nothing is stored, so a stored blank value leaves the
        // preference unset even if a default is declared.
        const auto& value = found != stored.end() ? found->second : preference.defaultValue.value_or("");
        return !text::trimmed(value).empty();
    };
    std::vector<StoreExtensionPreference> unset;
    std::set<std::string> names;
    for (const auto* declared : {&extension.preferences, &command.preferences}) {
        for (const auto& preference : *declared) {
            // The name is recorded before the other tests, so an optional preference of the
            // extension also hides a required one of the same name in the command.
            if (names.insert(preference.name).second && preference.required && !hasValue(preference)) {
                unset.push_back(preference);
            }
        }
    }
    return unset;
}

std::string titles(const std::vector<StoreExtensionPreference>& preferences) {
    std::vector<std::string> titles;
    for (const auto& preference : preferences) {
        titles.push_back(preference.displayTitle());
    }
    return text::listedWithAnd(titles);
}

} // namespace kestrovane::RaycastRequiredPreferences
