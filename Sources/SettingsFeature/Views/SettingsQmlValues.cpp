/*
 * Turns the settings' standard C++ values into the Qt strings, lists and rows that QML can read.
 * The list functions keep the order of their input, and an empty input gives an empty list.
 */
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include "KestrovaneViewToolkit/QtStrings.hpp"

namespace kestrovane {

QString SettingsQmlValues::text(std::string_view value) {
    return qString(value);
}

QList<SettingsDropdownOptionRow>
SettingsQmlValues::dropdownOptions(const std::vector<SettingsControlRules::DropdownOption>& options) {
    QList<SettingsDropdownOptionRow> list;
    for (const auto& option : options) {
        list.append({.value = text(option.value), .title = text(option.title)});
    }
    return list;
}

// QML rows have no optional fields, so a missing identifier or icon path becomes an empty string.
// The conversion in the other direction has to read empty as missing.
SettingsApplicationOptionRow SettingsQmlValues::applicationOption(const InstalledApplicationOption& option) {
    return {
        .id = text(option.id),
        .title = text(option.title),
        .bundleIdentifier = text(option.bundleIdentifier.value_or("")),
        .iconPath = text(option.iconPath.value_or("")),
    };
}

QList<SettingsApplicationOptionRow>
SettingsQmlValues::applicationOptions(const std::vector<InstalledApplicationOption>& options) {
    QList<SettingsApplicationOptionRow> list;
    for (const auto& option : options) {
        list.append(applicationOption(option));
    }
    return list;
}

} // namespace kestrovane
