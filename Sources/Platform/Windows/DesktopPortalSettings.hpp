#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

class QDBusVariant;

namespace kestrovane {

// Desktop settings read through the settings portal and followed as they change: each
// key asked for with `read` reaches `valueChanged` once the portal answers, and again
// whenever the desktop changes it. Nothing arrives without a portal.
class DesktopPortalSettings : public QObject {
    Q_OBJECT

public:
    // The settings every desktop shares, its colour scheme and reduced motion among them.
    static inline const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");

    explicit DesktopPortalSettings(QDBusConnection bus, QObject* parent = nullptr);

    void read(const QString& settingNamespace, const QString& key);

Q_SIGNALS:
    // The value unwrapped from the portal's variants.
    void valueChanged(const QString& settingNamespace, const QString& key, const QVariant& value);

private Q_SLOTS:
    void settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection bus_;
};

} // namespace kestrovane
