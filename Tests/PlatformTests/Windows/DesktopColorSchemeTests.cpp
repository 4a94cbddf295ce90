/*
 * Tests how the desktop's dark preference is read and followed over D-Bus, with a fake settings
 * portal on a private bus. The portal is served first, then the reader is constructed, and the
 * event loop is run until its value arrives.
 */
#include "Platform/Windows/DesktopColorScheme.hpp"

#include "PlatformTests/PrivateBusTest.hpp"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop portal's settings, holding one colour scheme.
class FakeSettingsPortal final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Returns true for unknown settings too, because the error reply sent here already answers the
    // call.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Read") &&
            message.arguments().value(0).toString() == QLatin1String("org.freedesktop.appearance") &&
            message.arguments().value(1).toString() == QLatin1String("color-scheme")) {
            // Older portals wrap the value twice.
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme))))));
        } else {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("no such setting")));
        }
        return true;
    }
    // The value 1 means dark, so a reader turns dark only once the reply has arrived.
    std::uint32_t colorScheme = 1;
};

class DesktopColorSchemeTests : public test::PrivateBusTest {
protected:
    FakeSettingsPortal portal;
};

} // namespace

// Light (2), no preference (0) and a missing value all count as not dark.
TEST(DesktopColorSchemeValues, OnlyTheDarkPreferenceIsDark) {
    EXPECT_TRUE(DesktopColorScheme::isDark(1U));
    EXPECT_FALSE(DesktopColorScheme::isDark(0U));
    EXPECT_FALSE(DesktopColorScheme::isDark(2U));
    EXPECT_FALSE(DesktopColorScheme::isDark(std::nullopt));
}

TEST_F(DesktopColorSchemeTests, ReadsThePortalsColorScheme) {
    ASSERT_TRUE(serve(QStringLiteral("portal"), QStringLiteral("org.freedesktop.portal.Desktop"), portalPath, portal));
    DesktopColorScheme scheme(connection(QStringLiteral("reader")));
    ASSERT_TRUE(test::processEventsUntil([&] { return scheme.isDark(); })) << "the portal's dark never arrived";
}

TEST_F(DesktopColorSchemeTests, FollowsThePortalWhenTheDesktopChangesIt) {
    ASSERT_TRUE(serve(QStringLiteral("portal"), QStringLiteral("org.freedesktop.portal.Desktop"), portalPath, portal));
    DesktopColorScheme scheme(connection(QStringLiteral("reader")));
    // Waits for the initial dark before connecting the counter, so that the first read is not
    // counted as a change.
    ASSERT_TRUE(test::processEventsUntil([&] { return scheme.isDark(); }));
    int changes = 0;
    QObject::connect(&scheme, &DesktopColorScheme::darkChanged, [&] { ++changes; });

    auto changed = QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                              QStringLiteral("SettingChanged"));
    // The signal wraps its value once, whereas the Read reply wraps it twice; both forms must be
    // understood. The fake portal still holds 1, so light can come only from the signal's own
    // value, not from reading again.
    changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
            << QVariant::fromValue(QDBusVariant(2U));
    ASSERT_TRUE(connection(QStringLiteral("portal")).send(changed));

    ASSERT_TRUE(test::processEventsUntil([&] { return !scheme.isDark(); })) << "the change to light never arrived";
    EXPECT_EQ(changes, 1);
}

} // namespace kestrovane
