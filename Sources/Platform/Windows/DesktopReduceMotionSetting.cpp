#include "Platform/Windows/DesktopReduceMotionSetting.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace kestrovane {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString reducedMotionKey = QStringLiteral("reduced-motion");
const QString gnomeInterfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString enableAnimationsKey = QStringLiteral("enable-animations");

// The portal wraps values in one or two variants, depending on its version.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

DesktopReduceMotionSetting::DesktopReduceMotionSetting(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) {
        return;
    }
    bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(appearanceNamespace, reducedMotionKey);
    read(gnomeInterfaceNamespace, enableAnimationsKey);
}

bool DesktopReduceMotionSetting::reducesMotion(std::optional<std::uint32_t> reducedMotion,
                                               std::optional<bool> animationsEnabled) {
    if (reducedMotion) {
        return *reducedMotion == 1;
    }
    return animationsEnabled.has_value() && !*animationsEnabled;
}

void DesktopReduceMotionSetting::settingChanged(const QString& settingNamespace, const QString& key,
                                                const QDBusVariant& value) {
    store(settingNamespace, key, value.variant());
}

void DesktopReduceMotionSetting::read(const QString& settingNamespace, const QString& key) {
    auto message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    message << settingNamespace << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, settingNamespace, key](auto* finished) {
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (!reply.isError()) {
            store(settingNamespace, key, reply.value().variant());
        }
        finished->deleteLater();
    });
}

void DesktopReduceMotionSetting::store(const QString& settingNamespace, const QString& key, const QVariant& value) {
    const auto plain = unwrapped(value);
    const bool wasReduced = isReduced();
    if (settingNamespace == appearanceNamespace && key == reducedMotionKey &&
        (plain.userType() == QMetaType::UInt || plain.userType() == QMetaType::Int)) {
        reducedMotion_ = plain.value<std::uint32_t>();
    } else if (settingNamespace == gnomeInterfaceNamespace && key == enableAnimationsKey &&
               plain.userType() == QMetaType::Bool) {
        animationsEnabled_ = plain.toBool();
    }
    if (isReduced() != wasReduced) {
        Q_EMIT reducedChanged();
    }
}

} // namespace kestrovane
