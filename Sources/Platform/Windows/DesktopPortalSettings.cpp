#include "Platform/Windows/DesktopPortalSettings.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace kestrovane {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The portal wraps values in one or two variants, depending on its version.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

DesktopPortalSettings::DesktopPortalSettings(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (bus_.isConnected()) {
        // The bus matches the slot's signature by type name, which it knows only once the
        // variant type is registered: without this the subscription fails and no change is heard.
        qRegisterMetaType<QDBusVariant>();
        bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(settingChanged(QString, QString, QDBusVariant)));
    }
}

void DesktopPortalSettings::read(const QString& settingNamespace, const QString& key) {
    if (!bus_.isConnected()) {
        return;
    }
    auto message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    message << settingNamespace << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, settingNamespace, key](auto* finished) {
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (!reply.isError()) {
            Q_EMIT valueChanged(settingNamespace, key, unwrapped(reply.value().variant()));
        }
        finished->deleteLater();
    });
}

void DesktopPortalSettings::settingChanged(const QString& settingNamespace, const QString& key,
                                           const QDBusVariant& value) {
    Q_EMIT valueChanged(settingNamespace, key, unwrapped(value.variant()));
}

} // namespace kestrovane
