/*
 * Follows the portal's colour scheme and signals only when the answer to "is it dark" flips. The
 * first value and later changes both arrive through `store`.
 */
#include "Platform/Windows/DesktopColorScheme.hpp"

#include "Platform/Windows/DesktopPortalSettings.hpp"

namespace kestrovane {
namespace {

const QString colorSchemeKey = QStringLiteral("color-scheme");

} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent) : QObject(parent) {
    // Parented to this object, the reader is destroyed with it.
    auto* settings = new DesktopPortalSettings(std::move(bus), this);
    connect(settings, &DesktopPortalSettings::valueChanged, this, &DesktopColorScheme::store);
    settings->read(DesktopPortalSettings::appearanceNamespace, colorSchemeKey);
}

bool DesktopColorScheme::isDark(std::optional<std::uint32_t> colorScheme) {
    return colorScheme == 1U;
}

void DesktopColorScheme::store(const QString& settingNamespace, const QString& key, const QVariant& value) {
    // The reader reports changes to any setting, so others are dropped here.
    if (settingNamespace != DesktopPortalSettings::appearanceNamespace || key != colorSchemeKey ||
        (value.userType() != QMetaType::UInt && value.userType() != QMetaType::Int)) {
        return;
    }
    const bool wasDark = isDark();
    colorScheme_ = value.value<std::uint32_t>();
    // Going from 0 to 2 stays light and emits nothing.
    if (isDark() != wasDark) {
        Q_EMIT darkChanged();
    }
}

} // namespace kestrovane
