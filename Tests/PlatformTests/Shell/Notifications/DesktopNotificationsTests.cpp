/*
 * Sends notifications over a private D-Bus connection and checks what arrives at the other end. A
 * fake server takes the well-known notification name and object path, records each Notify call as
 * "summary | body" and answers it. The second test leaves the name without an owner and expects a
 * plain false.
 */
#include "Platform/Shell/Notifications/DesktopNotifications.hpp"

#include "PlatformTests/PrivateBusTest.hpp"

#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <mutex>

namespace kestrovane {
namespace {

// A notification server that keeps what it was asked to show.
class FakeNotificationServer final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false tells Qt D-Bus that the message was not handled here.
        if (message.interface() != QLatin1String("org.freedesktop.Notifications") ||
            message.member() != QLatin1String("Notify")) {
            return false;
        }
        {
            std::lock_guard lock(mutex_);
            const auto arguments = message.arguments();
            // Notify passes the application name, a replaced id and an icon first, so the summary
            // is argument 3 and the body argument 4.
            shown_.append(arguments.value(3).toString() + QStringLiteral(" | ") + arguments.value(4).toString());
        }
        // Notify returns an unsigned 32-bit id, hence the U suffix.
        connection.send(message.createReply(QVariant::fromValue(7U)));
        return true;
    }
    QStringList shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    mutable std::mutex mutex_;
    QStringList shown_;
};

using DesktopNotificationsTests = test::PrivateBusTest;

} // namespace

TEST_F(DesktopNotificationsTests, AServerOnTheBusShowsTheSummaryAndThePlainBody) {
    FakeNotificationServer server;
    ASSERT_TRUE(serve(QStringLiteral("server"), QStringLiteral("org.freedesktop.Notifications"),
                      QStringLiteral("/org/freedesktop/Notifications"), server));
    const DesktopNotifications notifications(connection(QStringLiteral("client")));

    // The call is made away from the test's thread, so this thread is not the one held up until
    // the server replies.
    EXPECT_TRUE(offThisThread(
        [&] { return notifications.notify("Ctrl+Space is taken by Openbox", "Remove <its> binding & try again."); }));
    // The body may be read as markup by a server, so <, > and & must arrive escaped; otherwise
    // "<its>" could be taken for a tag and vanish.
    EXPECT_EQ(server.shown(), QStringList{QStringLiteral(
                                  "Ctrl+Space is taken by Openbox | Remove &lt;its&gt; binding &amp; try again.")});
}

TEST_F(DesktopNotificationsTests, WithoutAServerNothingIsShown) {
    const DesktopNotifications notifications(connection(QStringLiteral("client")), std::chrono::milliseconds(500));
    EXPECT_FALSE(notifications.notify("Ctrl+Space is taken by another program", "Quit it."));
}

} // namespace kestrovane
