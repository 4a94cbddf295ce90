#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kestrovane::SettingsChooserFixture {

// For a fixture object {"settingsChooser": {"allowsMultiple": …, "title": …,
// "message": …, "acceptLabel": …, "applicationNames": […]}}, a chooser model asking
// for applications, made for the life of the program. None for any other object.
[[nodiscard]] std::optional<QVariant> model(const QVariantMap& object);

} // namespace kestrovane::SettingsChooserFixture
