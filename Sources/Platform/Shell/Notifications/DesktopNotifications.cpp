#include "Platform/Shell/Notifications/DesktopNotifications.hpp"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace kestrovane {

DesktopNotifications::DesktopNotifications(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout) {}

bool DesktopNotifications::notify(const std::string& summary, const std::string& body) const {
    if (!bus_.isConnected()) {
        return false;
    }
    auto message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Servers that follow the desktop entry show the application's name and icon.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("kestrovane")}};
    // The body is plain text: servers that read markup must not find any in it.
    QString plainBody = QString::fromStdString(body).toHtmlEscaped();
    message.setArguments({QStringLiteral("Kestrovane"), 0U, QStringLiteral("kestrovane"),
                          QString::fromStdString(summary), plainBody, QStringList(), hints, -1});
    return bus_.call(message, QDBus::Block, static_cast<int>(timeout_.count())).type() == QDBusMessage::ReplyMessage;
}

} // namespace kestrovane
