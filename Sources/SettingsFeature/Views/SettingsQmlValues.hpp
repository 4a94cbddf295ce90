#pragma once

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/InstalledApplicationOption.hpp"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <string_view>
#include <vector>

namespace kestrovane {

// The settings values as the pages' QML reads them.
namespace SettingsQmlValues {

[[nodiscard]] QString text(std::string_view value);
// Maps of "value" and "title", as the settings dropdown takes them.
[[nodiscard]] QVariantList dropdownOptions(const std::vector<SettingsControlRules::DropdownOption>& options);
// A map of "id", "title", "bundleIdentifier" and "iconPath", absent members left out.
[[nodiscard]] QVariantMap applicationOption(const InstalledApplicationOption& option);
[[nodiscard]] QVariantList applicationOptions(const std::vector<InstalledApplicationOption>& options);

} // namespace SettingsQmlValues
} // namespace kestrovane
