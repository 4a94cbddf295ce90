#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kestrovane::SettingsSidebarFixture {

// The sidebar's typed row of an installed extension, from a fixture object
// {"settingsSidebarExtension": {"selectionID": …, "title": …, "iconPath": …}}; nothing
// for any other object.
[[nodiscard]] std::optional<QVariant> extensionRow(const QVariantMap& object);

} // namespace kestrovane::SettingsSidebarFixture
