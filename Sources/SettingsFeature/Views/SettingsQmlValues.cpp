#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include "KestrovaneViewToolkit/QtStrings.hpp"

namespace kestrovane {

QString SettingsQmlValues::text(std::string_view value) {
    return qString(value);
}

QVariantList SettingsQmlValues::dropdownOptions(const std::vector<SettingsControlRules::DropdownOption>& options) {
    QVariantList list;
    for (const auto& option : options) {
        list.append(
            QVariantMap{{QStringLiteral("value"), text(option.value)}, {QStringLiteral("title"), text(option.title)}});
    }
    return list;
}

QVariantMap SettingsQmlValues::applicationOption(const InstalledApplicationOption& option) {
    QVariantMap map{{QStringLiteral("id"), text(option.id)}, {QStringLiteral("title"), text(option.title)}};
    if (option.bundleIdentifier) {
        map.insert(QStringLiteral("bundleIdentifier"), text(*option.bundleIdentifier));
    }
    if (option.iconPath) {
        map.insert(QStringLiteral("iconPath"), text(*option.iconPath));
    }
    return map;
}

QVariantList SettingsQmlValues::applicationOptions(const std::vector<InstalledApplicationOption>& options) {
    QVariantList list;
    for (const auto& option : options) {
        list.append(applicationOption(option));
    }
    return list;
}

} // namespace kestrovane
