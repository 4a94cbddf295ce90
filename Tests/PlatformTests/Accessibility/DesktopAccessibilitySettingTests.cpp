/*
 * Runs the accessibility setting against a fake status object on a private bus and checks what it
 * reads, switches and reports. The fake is served under the launcher's name on one connection
 * while the setting calls from another. Calls that wait for a reply go through `offThisThread`,
 * which leaves the test's thread free to run the fake that answers them.
 */
#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"

#include "PlatformTests/PrivateBusTest.hpp"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// The accessibility bus launcher's org.a11y.Status, as the test sets it.
class FakeAccessibilityStatus final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    // Plays the standard properties interface, where Get and Set both begin with the interface and
    // the property name, so these are checked before the member. A missing argument reads as an
    // empty string and ends in the error reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto arguments = message.arguments();
        if (arguments.value(0).toString() != QLatin1String("org.a11y.Status") ||
            arguments.value(1).toString() != QLatin1String("IsEnabled")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), {}));
        } else if (message.member() == QLatin1String("Get")) {
            // The protocol wants the value of a property wrapped in a variant; a bare bool would
            // have another signature.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(enabled))));
        } else if (message.member() == QLatin1String("Set")) {
            if (acceptsChanges) {
                enabled = arguments.value(2).value<QDBusVariant>().variant().toBool();
            }
            // Sent even when the change was dropped, so the caller cannot tell from the reply
            // whether the switch moved.
            connection.send(message.createReply());
        }
        return true;
    }

    bool enabled = false;
    bool acceptsChanges = true;
};

class DesktopAccessibilitySettingTest : public test::PrivateBusTest {
protected:
    void startService() {
        ASSERT_TRUE(serve(QStringLiteral("a11y-launcher"), QStringLiteral("org.a11y.Bus"),
                          QStringLiteral("/org/a11y/bus"), status));
    }

    FakeAccessibilityStatus status;
    int settingsOpened = 0;
    // Built with the fixture, before a test calls `startService`. The callback counts the
    // openings, and its true is what `openSettings` returns.
    DesktopAccessibilitySetting setting{connection(QStringLiteral("a11y-client")), 2000ms, [this] {
                                            ++settingsOpened;
                                            return true;
                                        }};
};

} // namespace

TEST_F(DesktopAccessibilitySettingTest, ReadsTheSwitchAndTurnsItOn) {
    // Registered first: a call would start the real launcher, which the bus can activate.
    startService();
    EXPECT_FALSE(offThisThread([&] { return setting.isEnabled(); }));
    EXPECT_TRUE(offThisThread([&] { return setting.switchOn(); }));
    EXPECT_TRUE(status.enabled);
    EXPECT_TRUE(offThisThread([&] { return setting.isEnabled(); }));
}

// The Set call succeeds on the bus here, yet `switchOn` must return false: what counts is the
// state afterwards.
TEST_F(DesktopAccessibilitySettingTest, ASwitchThatStaysOffIsReportedAndTheSettingsOpenOnRequest) {
    startService();
    status.acceptsChanges = false;
    EXPECT_FALSE(offThisThread([&] { return setting.switchOn(); }));
    EXPECT_TRUE(setting.openSettings());
    EXPECT_EQ(settingsOpened, 1);
}

} // namespace kestrovane
