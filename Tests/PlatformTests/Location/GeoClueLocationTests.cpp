/*
 * Drives the weather location provider through its GeoClue manager against a fake GeoClue2 service
 * on a private bus. The service and the provider use separate connections, so calls, replies and
 * signals really cross the bus and need the Qt event loop to turn. Timeouts and cancellation run
 * on a manual executor with a fake clock instead, and move when a test advances or runs it. A test
 * asks through ask(), turns whichever of the two is needed, then looks into the returned slot.
 */
#include "Platform/Location/GeoClueLocationManager.hpp"
#include "PlatformTests/PrivateBusTest.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "WeatherFeature/WeatherLocationProvider.hpp"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QVariantMap>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

const QString service = QStringLiteral("org.freedesktop.GeoClue2");
const QString clientPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1");
const QString locationPath = QStringLiteral("/org/freedesktop/GeoClue2/Location/1");

// GeoClue2's manager, one client and one location, answering as the test sets it.
class FakeGeoClue final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    // Chooses the answer by member name alone, without looking at path or interface, so one object
    // can play the manager, the client and the location. Returning false tells Qt that the call
    // was not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto member = message.member();
        if (member == QLatin1String("GetClient")) {
            ++clientsGiven;
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(clientPath))));
        } else if (member == QLatin1String("Set")) {
            // Set carries the interface, the property name and the value, in that order. The value
            // arrives wrapped in a D-Bus variant and is unwrapped, so that tests can read it as a
            // plain type.
            properties.insert(message.arguments().at(1).toString(),
                              message.arguments().at(2).value<QDBusVariant>().variant());
            connection.send(message.createReply());
        } else if (member == QLatin1String("Start")) {
            // Counted before access is decided, so a refused start counts too.
            ++starts;
            if (deniesAccess) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                         QStringLiteral("refused by the agent")));
                return true;
            }
            // The reply goes out before the signal, so the client learns that Start succeeded
            // before it hears of a location.
            connection.send(message.createReply());
            if (hasFix) {
                auto updated = QDBusMessage::createSignal(clientPath, QStringLiteral("org.freedesktop.GeoClue2.Client"),
                                                          QStringLiteral("LocationUpdated"));
                // The signal carries the old path and the new one; "/" means there was no location
                // before.
                updated << QVariant::fromValue(QDBusObjectPath("/"))
                        << QVariant::fromValue(QDBusObjectPath(locationPath));
                connection.send(updated);
            }
        } else if (member == QLatin1String("Stop")) {
            ++stops;
            connection.send(message.createReply());
        } else if (member == QLatin1String("GetAll")) {
            // The timestamp is a structure of two unsigned 64-bit numbers, seconds and
            // microseconds, so it has to be built by hand.
            QDBusArgument timestamp;
            timestamp.beginStructure();
            timestamp << quint64(fixSeconds) << quint64(250'000);
            timestamp.endStructure();
            const QVariantMap location{{QStringLiteral("Latitude"), 59.91273},
                                       {QStringLiteral("Longitude"), 10.74609},
                                       {QStringLiteral("Accuracy"), 1000.0},
                                       {QStringLiteral("Timestamp"), QVariant::fromValue(timestamp)}};
            connection.send(message.createReply(QVariant::fromValue(location)));
        } else {
            return false;
        }
        return true;
    }

    bool hasFix = true;
    bool deniesAccess = false;
    std::int64_t fixSeconds = 0;
    int clientsGiven = 0;
    int starts = 0;
    int stops = 0;
    QVariantMap properties;
};

class GeoClueLocationTest : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the set-up would go on without a working bus.
        if (HasFatalFailure()) {
            return;
        }
        // Stamped with the fake clock's current second, so that the fix is new by the clock the
        // provider is given.
        fake.fixSeconds = std::chrono::duration_cast<std::chrono::seconds>(clock.wallNow().time_since_epoch()).count();
        // SubPath also sends calls for the paths below this one to the fake; without it, calls on
        // the client and the location would not reach it.
        ASSERT_TRUE(
            serve(serverName, service, QStringLiteral("/org/freedesktop/GeoClue2"), fake, QDBusConnection::SubPath));
    }

    // The slot is shared with the callback, which may run after the caller has returned. It stays
    // empty until the provider answers, so has_value() tells whether an answer came.
    std::shared_ptr<std::optional<LocationResult>> ask(const CancellationToken& token = {}) {
        auto slot = std::make_shared<std::optional<LocationResult>>();
        provider->currentLocation(token, [slot](LocationResult result) { *slot = std::move(result); });
        return slot;
    }

    [[nodiscard]] LocationFix expectedFix() const {
        // The fake's 250'000 microseconds are the 250ms here: with fixSeconds at 1000, the time is
        // 1000.25 seconds.
        return {59.91273, 10.74609, WallTime(std::chrono::seconds(fake.fixSeconds) + 250ms)};
    }

    const QString serverName = QStringLiteral("fake-geoclue");
    FakeGeoClue fake;
    FakeClock clock;
    ManualExecutor main{clock};
    // Declared last so that it is destroyed first, while the executor and the clock it was given
    // still exist.
    std::unique_ptr<WeatherLocationProvider> provider = std::make_unique<WeatherLocationProvider>(
        main, clock,
        std::make_unique<GeoClueLocationManager>(QStringLiteral("kestrovane"),
                                                 connection(QStringLiteral("weather-client"))));
};

// Throws when there is no answer yet or when the answer is a fix, so a test cannot pass by reading
// a kind that is not there.
LocationFailure::Kind failureKind(const std::optional<LocationResult>& result) {
    return std::get<LocationFailure>(result.value()).kind;
}

TEST_F(GeoClueLocationTest, CallersTogetherShareOneRequestAndANeighbourhoodFix) {
    const auto first = ask();
    // Asked before the event loop turns, so the first request is still under way and the second
    // caller has to join it.
    const auto second = ask();
    ASSERT_TRUE(test::processEventsUntil([&] { return first->has_value() && second->has_value(); }));
    EXPECT_EQ(*first, LocationResult(expectedFix()));
    EXPECT_EQ(*second, LocationResult(expectedFix()));
    EXPECT_EQ(fake.clientsGiven, 1);
    EXPECT_EQ(fake.starts, 1);
    EXPECT_EQ(fake.properties.value(QStringLiteral("DesktopId")).toString(), QStringLiteral("kestrovane"));
    EXPECT_EQ(fake.properties.value(QStringLiteral("RequestedAccuracyLevel")).toUInt(), 5U);
    // Stop may reach the fake after the callers have their answer, so the loop has to turn again
    // before it is counted.
    ASSERT_TRUE(test::processEventsUntil([&] { return fake.stops == 1; }));

    clock.advance(599s);
    // The slot is filled with no event loop turn in between, and starts stays at 1: the answer is
    // the fix kept from before.
    EXPECT_TRUE(ask()->has_value());
    EXPECT_EQ(fake.starts, 1);
}

TEST_F(GeoClueLocationTest, NoFixWithinSixSecondsIsLocationUnknown) {
    fake.hasFix = false;
    const auto waiting = ask();
    // Waits until the request has reached the service, so that the six seconds pass while a fix is
    // really awaited.
    ASSERT_TRUE(test::processEventsUntil([&] { return fake.starts == 1; }));
    main.advance(6s);
    EXPECT_EQ(failureKind(*waiting), LocationFailure::Kind::unknown);
}

TEST_F(GeoClueLocationTest, RefusedAccessIsDenied) {
    fake.deniesAccess = true;
    const auto waiting = ask();
    ASSERT_TRUE(test::processEventsUntil([&] { return waiting->has_value(); }));
    EXPECT_EQ(failureKind(*waiting), LocationFailure::Kind::denied);
}

TEST_F(GeoClueLocationTest, WithoutGeoClueTheLocationIsUnknown) {
    // Gives up the bus name, so calls to it fail. The clock is not moved, which means the answer
    // comes from that failure and not from the six-second limit.
    connection(serverName).unregisterService(service);
    const auto waiting = ask();
    ASSERT_TRUE(test::processEventsUntil([&] { return waiting->has_value(); }));
    EXPECT_EQ(failureKind(*waiting), LocationFailure::Kind::unknown);
}

TEST_F(GeoClueLocationTest, OneOfTwoCallersCancelsAndTheOtherGetsTheFix) {
    const CancellationToken token;
    const auto cancelled = ask(token);
    const auto staying = ask();
    token.cancel();
    // The cancelled caller is answered by what the executor runs, before the event loop is turned
    // to bring in a fix. The request itself must live on for the other caller.
    main.runUntilIdle();
    EXPECT_EQ(failureKind(*cancelled), LocationFailure::Kind::cancelled);
    ASSERT_TRUE(test::processEventsUntil([&] { return staying->has_value(); }));
    EXPECT_EQ(*staying, LocationResult(expectedFix()));
}

} // namespace
} // namespace kestrovane
