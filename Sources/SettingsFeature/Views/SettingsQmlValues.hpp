/*
 * Declares the one-way conversions from standard C++ settings values to QML rows, shared by the
 * adapters so that they fill rows alike.
 */
#pragma once

#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/InstalledApplicationOption.hpp"
#include "SettingsFeature/Views/SettingsOptionRows.hpp"

#include <QList>
#include <QString>

#include <string_view>
#include <vector>

namespace kestrovane {

// The settings values as the pages' QML reads them.
namespace SettingsQmlValues {

// The result is a QString of its own, so the viewed characters need to live only until the call
// returns.
[[nodiscard]] QString text(std::string_view value);
[[nodiscard]] QList<SettingsDropdownOptionRow>
dropdownOptions(const std::vector<SettingsControlRules::DropdownOption>& options);
[[nodiscard]] SettingsApplicationOptionRow applicationOption(const InstalledApplicationOption& option);
[[nodiscard]] QList<SettingsApplicationOptionRow>
applicationOptions(const std::vector<InstalledApplicationOption>& options);

} // namespace SettingsQmlValues
} // namespace kestrovane
