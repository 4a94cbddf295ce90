/*
 * Reads and switches the desktop accessibility flag over D-Bus, and starts a desktop's settings
 * program for the user. Reading and writing both go through one helper that builds calls to the
 * standard Properties interface, and a write is always followed by a read, so the answer comes
 * from the service and not from the request. No state is kept between calls, so each query is a
 * fresh blocking round trip.
 */
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"

#include "Platform/Processes/DetachedProcess.hpp"

#include <QDBusMessage>
#include <QDBusVariant>

#include <string>
#include <vector>

namespace kestrovane {
namespace {

const QString accessibilityBusService = QStringLiteral("org.a11y.Bus");
const QString accessibilityBusObjectPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString enabledProperty = QStringLiteral("IsEnabled");

QDBusMessage propertiesCall(const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(accessibilityBusService, accessibilityBusObjectPath,
                                                  QStringLiteral("org.freedesktop.DBus.Properties"), method);
    message.setArguments(arguments);
    return message;
}

} // namespace

DesktopAccessibilitySetting::DesktopAccessibilitySetting(QDBusConnection bus, std::chrono::milliseconds timeout,
                                                         OpenSettings openSettings)
    : bus_(std::move(bus)), timeout_(timeout), openSettings_(std::move(openSettings)) {}

bool DesktopAccessibilitySetting::isEnabled() const {
    // Blocks the calling thread until the reply or the time-out. An error reply, a time-out and a
    // reply without arguments all count as off.
    const auto reply = bus_.call(propertiesCall(QStringLiteral("Get"), {statusInterface, enabledProperty}),
                                 QDBus::Block, static_cast<int>(timeout_.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    // Get wraps its result in a D-Bus variant, so the value has to be unwrapped first. The type
    // check matters because toBool would also turn a nonzero integer or a string such as "yes"
    // into true.
    const auto value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// The reply to Set is dropped, since only the read afterwards decides the result. Two blocking
// calls in a row can take twice the time-out: up to about 2 seconds with the default of 1000 ms.
// The value needs its QDBusVariant wrapper because Set takes a variant as its third argument, not
// a plain boolean.
bool DesktopAccessibilitySetting::switchOn() const {
    (void)bus_.call(propertiesCall(QStringLiteral("Set"),
                                   {statusInterface, enabledProperty, QVariant::fromValue(QDBusVariant(true))}),
                    QDBus::Block, static_cast<int>(timeout_.count()));
    return isEnabled();
}

bool DesktopAccessibilitySetting::openDesktopSettings() {
    // GNOME, KDE Plasma, Xfce and MATE, in that order.
    const std::vector<std::vector<std::string>> programs = {
        {"gnome-control-center", "universal-access"},
        {"systemsettings", "kcm_access"},
        {"xfce4-accessibility-settings"},
        {"mate-at-properties"},
    };
    for (const auto& arguments : programs) {
        if (!findExecutable(arguments.front())) {
            continue;
        }
        // A program that exists but fails to launch does not end the search; the next one is
        // tried. True means that a program was started, not that its window has appeared.
        try {
            launchDetached({arguments, std::nullopt});
            return true;
        } catch (const DetachedLaunchError&) {
        }
    }
    return false;
}

} // namespace kestrovane
