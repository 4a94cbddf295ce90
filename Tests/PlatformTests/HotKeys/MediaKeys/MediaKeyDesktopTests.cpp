/*
 * Exercises media keys over a private D-Bus and, where a display is available, an X server. One
 * route is an MPRIS player whose incoming commands become forwarding keys; the other is a tap that
 * grabs the keys from X11 or gets them from GNOME's service. Both report into the fixture's key
 * list, which the tests compare in order. Delivery depends on the event loop, so the tests process
 * events until the expected keys or calls have arrived.
 */
#include "Platform/HotKeys/MediaKeys/DesktopMediaKeyTap.hpp"
#include "Platform/HotKeys/MediaKeys/MprisNowPlayingClaim.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "PlatformTests/PrivateBusTest.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>

// After gtest and Qt: Xlib defines macros (None, Bool) that clash with their names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using Key = MediaKeyForwardingKey;

// The session's media-key service of GNOME: remembers who asked for the keys.
class FakeGnomeMediaKeys final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Replies to each call with an empty message, so a caller waiting for an answer can go on.
    // Returning true tells Qt that the message was handled and keeps it from sending an error
    // reply. The log entry is the method name and its first argument, for example
    // "GrabMediaPlayerKeys kestrovane".
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls << message.member() + QLatin1Char(' ') + message.arguments().value(0).toString();
        connection.send(message.createReply());
        return true;
    }
    QStringList calls;
};

class MediaKeyDesktopTest : public test::PrivateBusTest {
protected:
    void startGnomeService() {
        ASSERT_TRUE(serve(QStringLiteral("gnome"), QStringLiteral("org.gnome.SettingsDaemon.MediaKeys"),
                          QStringLiteral("/org/gnome/SettingsDaemon/MediaKeys"), gnome));
    }
    // The tap hears signals once the bus has its match rule: should the first signal
    // overtake the rule, it is sent once more.
    void waitUntilGnomeIsHeard() {
        gnomeSends(QStringLiteral("kestrovane"), QStringLiteral("Next"));
        const QDeadlineTimer firstWait(2000);
        // Ends at the first key or after two seconds; each pass waits at most 50 ms for events.
        while (keys.empty() && !firstWait.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (keys.empty()) {
            gnomeSends(QStringLiteral("kestrovane"), QStringLiteral("Next"));
        }
        ASSERT_TRUE(test::processEventsUntil([&] { return !keys.empty(); }))
            << "the media-key service's signal never arrived";
        // Drops the probe's Next key so that the tests count only what they send themselves.
        keys.clear();
    }
    void gnomeSends(const QString& application, const QString& key) {
        auto signal = QDBusMessage::createSignal(QStringLiteral("/org/gnome/SettingsDaemon/MediaKeys"),
                                                 QStringLiteral("org.gnome.SettingsDaemon.MediaKeys"),
                                                 QStringLiteral("MediaPlayerKeyPressed"));
        signal.setArguments({application, key});
        // Looks up an existing connection by name, so startGnomeService has to run first.
        QDBusConnection(QStringLiteral("gnome")).send(signal);
    }

    FakeGnomeMediaKeys gnome;
    std::vector<Key> keys;
};

} // namespace

TEST_F(MediaKeyDesktopTest, TheClaimIsAPlayerWhoseCommandsReachTheForwarding) {
    FakeClock clock;
    auto claim = std::make_unique<MprisNowPlayingClaim>(connection(QStringLiteral("claim")), clock,
                                                        [this](Key key) { keys.push_back(key); });
    // The claim's position follows this clock: three seconds on, it must read 3,000,000
    // microseconds.
    clock.advance(3s);
    const MprisBus reader(connection(QStringLiteral("reader")).name().toStdString(), 2000ms);
    const std::string name = MprisNowPlayingClaim::busName;
    // The reader blocks until its answer comes, while the claim was created on this thread, so the
    // call is made through offThisThread.
    const auto status = offThisThread([&] { return reader.status(name); });
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->playbackStatus, "Playing");
    EXPECT_EQ(status->title, "Kestrovane Media Keys");
    EXPECT_EQ(status->trackID, "/org/kestrovane/MediaKeyForwarding");
    EXPECT_EQ(status->lengthMicroseconds, 0);
    EXPECT_EQ(status->positionMicroseconds, 3'000'000);
    const auto players = offThisThread([&] { return reader.players({name}); });
    EXPECT_FALSE(MprisPlayerChoice::choose(MediaPlaybackSource::music, players, std::nullopt))
        << "the players' client never takes it for a player";

    // Each command must succeed, including Stop, for which no key is expected.
    for (const auto* method : {"Next", "PlayPause", "Play", "Pause", "Previous", "Stop"}) {
        EXPECT_TRUE(offThisThread([&] { return reader.call(name, method).succeeded; })) << method;
    }
    // Six commands give five keys: PlayPause, Play and Pause each become playPause, and Stop adds
    // nothing.
    EXPECT_EQ(keys, (std::vector{Key::next, Key::playPause, Key::playPause, Key::playPause, Key::previous}));
    EXPECT_EQ(offThisThread([&] { return reader.status(name); })->playbackStatus, "Playing")
        << "no command changes the claim's status";

    // Giving up the claim must also free its bus name, which the reader's connection then checks.
    claim->release();
    const auto registered = offThisThread([&] {
        return bus.connect(QStringLiteral("reader"))
            .interface()
            ->isServiceRegistered(QString::fromStdString(name))
            .value();
    });
    EXPECT_FALSE(registered);
}

TEST_F(MediaKeyDesktopTest, GnomesMediaKeyServiceHandsTheKeysOverWhenNoGrabIsPossible) {
    startGnomeService();
    // Without a grabber the tap has only the GNOME service to turn to.
    DesktopMediaKeyTap tap(nullptr, connection(QStringLiteral("tap")));
    ASSERT_TRUE(offThisThread([&] { return tap.start([this](Key key) { keys.push_back(key); }); }));
    waitUntilGnomeIsHeard();
    // Of these five signals three count: the one for another application is ignored, and Stop maps
    // to no key.
    for (const auto& [application, key] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("kestrovane"), QStringLiteral("Next")},
             {QStringLiteral("another"), QStringLiteral("Next")},
             {QStringLiteral("kestrovane"), QStringLiteral("Pause")},
             {QStringLiteral("kestrovane"), QStringLiteral("Previous")},
             {QStringLiteral("kestrovane"), QStringLiteral("Stop")},
         }) {
        gnomeSends(application, key);
    }
    // Stopping at three keys does not hide a wrong one: if the signal for "another" got through,
    // the list would begin with next, next and fail the comparison below.
    EXPECT_TRUE(test::processEventsUntil([&] { return keys.size() == 3; }));
    EXPECT_EQ(keys, (std::vector{Key::next, Key::playPause, Key::previous}));
    tap.stop();
    // The release reaches the service over the bus, so its second call has to be waited for.
    EXPECT_TRUE(test::processEventsUntil([&] { return gnome.calls.size() == 2; }));
    EXPECT_EQ(gnome.calls, (QStringList{QStringLiteral("GrabMediaPlayerKeys kestrovane"),
                                        QStringLiteral("ReleaseMediaPlayerKeys kestrovane")}));
}

TEST_F(MediaKeyDesktopTest, X11GrabsTakeTheMediaKeysAndARivalsGrabHandsThemToGnome) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(display, nullptr);
    const auto nextKey = XKeysymToKeycode(display.get(), XF86XK_AudioNext);
    // A key code of 0 means that no key on this keyboard produces the keysym, so there is nothing
    // to press.
    if (nextKey == 0) {
        GTEST_SKIP() << "the X server's keyboard has no media keys";
    }
    QtMainExecutor main;
    // Uses a connection of its own, so the presses come from the server as real ones would. XSync
    // returns only after the server has processed them.
    const auto press = [&](KeyCode keycode) {
        XTestFakeKeyEvent(display.get(), keycode, True, CurrentTime);
        XTestFakeKeyEvent(display.get(), keycode, False, CurrentTime);
        XSync(display.get(), False);
    };
    {
        // The enclosing block destroys this tap before the rival asks for the Next key; a grab
        // still held would make the rival's request fail.
        DesktopMediaKeyTap tap(X11HotKeyGrabber::connect(main), connection(QStringLiteral("tap")));
        ASSERT_TRUE(tap.start([this](Key key) { keys.push_back(key); }));
        press(nextKey);
        press(XKeysymToKeycode(display.get(), XF86XK_AudioPlay));
        EXPECT_TRUE(test::processEventsUntil([&] { return keys.size() == 2; }));
        EXPECT_EQ(keys, (std::vector{Key::next, Key::playPause}));
    }
    keys.clear();
    startGnomeService();
    const auto rival = X11HotKeyGrabber::connect(main);
    // The rival takes only Next. One key out of reach is enough to send the whole tap to GNOME,
    // even though the others could be grabbed.
    ASSERT_EQ(rival->grab(XF86XK_AudioNext, 0, [] {}).status, X11HotKeyGrabber::grabSucceeded);
    DesktopMediaKeyTap tap(X11HotKeyGrabber::connect(main), connection(QStringLiteral("tap")));
    ASSERT_TRUE(offThisThread([&] { return tap.start([this](Key key) { keys.push_back(key); }); }));
    waitUntilGnomeIsHeard();
    // Nobody should hold Previous now. Had the tap kept its grab on it, previous would turn up
    // beside the playPause that the GNOME signal brings.
    press(XKeysymToKeycode(display.get(), XF86XK_AudioPrev));
    gnomeSends(QStringLiteral("kestrovane"), QStringLiteral("Pause"));
    EXPECT_TRUE(test::processEventsUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector{Key::playPause}) << "no grab is left behind once GNOME has the keys";
}

} // namespace kestrovane
