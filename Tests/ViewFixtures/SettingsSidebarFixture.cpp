/*
 * Builds the typed sidebar row for an extension from a fixture object.
 */
#include "SettingsSidebarFixture.hpp"

#include "SettingsFeature/Views/SettingsSidebarRows.hpp"

namespace kestrovane::SettingsSidebarFixture {

std::optional<QVariant> extensionRow(const QVariantMap& object) {
    // The key's presence decides, not its content: an empty object under it still gives a row,
    // with empty strings for the fields it leaves out.
    if (!object.contains(QStringLiteral("settingsSidebarExtension"))) {
        return std::nullopt;
    }
    const auto fields = object.value(QStringLiteral("settingsSidebarExtension")).toMap();
    return QVariant::fromValue(SettingsSidebarExtensionRow{
        .selectionID = fields.value(QStringLiteral("selectionID")).toString(),
        .title = fields.value(QStringLiteral("title")).toString(),
        .iconPath = fields.value(QStringLiteral("iconPath")).toString(),
    });
}

} // namespace kestrovane::SettingsSidebarFixture
