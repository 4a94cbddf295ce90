/*
 * Combines two portal settings into one reduce-motion answer and signals when that answer changes.
 * Both are requested at construction, and their replies and later changes pass through `store`.
 */
#include "Platform/Windows/DesktopReduceMotionSetting.hpp"

#include "Platform/Windows/DesktopPortalSettings.hpp"

namespace kestrovane {
namespace {

const QString reducedMotionKey = QStringLiteral("reduced-motion");
const QString gnomeInterfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimationsKey = QStringLiteral("enable-animations");

} // namespace

DesktopReduceMotionSetting::DesktopReduceMotionSetting(QDBusConnection bus, QObject* parent) : QObject(parent) {
    auto* settings = new DesktopPortalSettings(std::move(bus), this);
    connect(settings, &DesktopPortalSettings::valueChanged, this, &DesktopReduceMotionSetting::store);
    // The two replies are independent, and either may be missing or come first.
    settings->read(DesktopPortalSettings::appearanceNamespace, reducedMotionKey);
    settings->read(gnomeInterfaceNamespace, enableAnimationsKey);
}

bool DesktopReduceMotionSetting::reducesMotion(std::optional<std::uint32_t> reducedMotion,
                                               std::optional<bool> animationsEnabled) {
    // A known freedesktop value settles it, even against GNOME's switch: 0 with animations off
    // still means full motion.
    if (reducedMotion) {
        return *reducedMotion == 1;
    }
    return animationsEnabled.has_value() && !*animationsEnabled;
}

void DesktopReduceMotionSetting::store(const QString& settingNamespace, const QString& key, const QVariant& value) {
    // Taken before the update so the combined answer can be compared. If animations off arrives
    // first, motion becomes reduced and a signal goes out; a later reduced-motion of 0 reverses it
    // with a second signal. A value of an unexpected type leaves both fields as they were.
    const bool wasReduced = isReduced();
    if (settingNamespace == DesktopPortalSettings::appearanceNamespace && key == reducedMotionKey &&
        (value.userType() == QMetaType::UInt || value.userType() == QMetaType::Int)) {
        reducedMotion_ = value.value<std::uint32_t>();
    } else if (settingNamespace == gnomeInterfaceNamespace && key == enableAnimationsKey &&
               value.userType() == QMetaType::Bool) {
        animationsEnabled_ = value.toBool();
    }
    if (isReduced() != wasReduced) {
        Q_EMIT reducedChanged();
    }
}

} // namespace kestrovane
