/*
 * Drives AudioServerLink against a fake sound server and a hand-moved clock, so each pause before
 * a new connection is measured to the millisecond. Each time the link opens a session, the fake
 * keeps that session's event callbacks. The tests then call them to play the server's part: a
 * report makes the outputs known, and a loss empties them and leads to a new attempt. Clock,
 * executor and server are declared before the link because it works with them until it is
 * destroyed.
 */
#include "MediaFeature/AudioServerLink.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using Kind = MediaPlaybackOutputDeviceKind;

// A sound server the test starts, restarts and stops: each session it opens is one
// connection, whose reports and loss the test sends.
struct FakeSoundServer {
    // Reports back to the server through a reference: its destructor counts in closed, which is
    // how a test sees that the link let go of a spent session.
    struct Session final : AudioServerSession {
        explicit Session(FakeSoundServer& server) : server(server) {}
        ~Session() override { ++server.closed; }
        bool setDefaultSink(const std::string& sinkName) override {
            server.selected.push_back(sinkName);
            return true;
        }
        FakeSoundServer& server;
    };

    // Stores the events before the session exists, so opened.size() counts attempts. The entries
    // stay after their session is destroyed, which lets a test speak for a session the link has
    // already dropped.
    OpenAudioServerSession sessions() {
        return [this](AudioServerSession::Events events) -> std::unique_ptr<AudioServerSession> {
            opened.push_back(std::move(events));
            return std::make_unique<Session>(*this);
        };
    }
    // Calls the callback directly, without a turn of the executor; at() throws if that session was
    // not opened.
    void report(std::size_t session, std::vector<AudioSink> sinks, std::string defaultSink) {
        opened.at(session).reported(std::move(sinks), std::move(defaultSink));
    }

    std::vector<AudioServerSession::Events> opened;
    int closed = 0;
    std::vector<std::string> selected;
};

const AudioSink speakers{.index = 3, .name = "alsa_output.speakers", .description = "Speakers"};
const AudioSink headset{.index = 8, .name = "bluez_sink.headset", .description = "Headset", .metadata = {"headset"}};

TEST(AudioServerLinkTest, AfterTheServerRestartsTheOutputsComeBackThroughANewSession) {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeSoundServer server;
    int changes = 0;
    const auto link = AudioServerLink::start(server.sessions(), main, [&changes] { ++changes; });
    const auto client = AudioServerLink::client(link);
    ASSERT_EQ(server.opened.size(), 1U);
    server.report(0, {speakers, headset}, "alsa_output.speakers");
    EXPECT_EQ(client.current(), MediaPlaybackOutputDevice::make(3, "Speakers", Kind::speaker));

    // Main gets a turn after the loss before anything is checked. From then on the outputs are
    // empty and a selection is refused, though index 3 was valid a moment ago.
    server.opened[0].lost(); // the server goes away
    main.runUntilIdle();
    EXPECT_EQ(client.current(), std::nullopt);
    EXPECT_TRUE(client.available().empty());
    EXPECT_FALSE(client.select(3));
    EXPECT_EQ(server.closed, 1);
    // Counted from the start: the opening, the first report and the loss together announce exactly
    // two changes.
    EXPECT_EQ(changes, 2);

    // 999 ms and then 1 ms pin the first pause to one second, neither shorter nor longer.
    main.advance(999ms);
    EXPECT_EQ(server.opened.size(), 1U);
    main.advance(1ms);
    ASSERT_EQ(server.opened.size(), 2U);
    // The spent session's late words change nothing.
    server.report(0, {speakers}, "alsa_output.speakers");
    // The new session has not reported yet, so any output listed here could only have come from
    // the old one.
    EXPECT_TRUE(client.available().empty());

    server.report(1, {speakers, headset}, "bluez_sink.headset");
    // The word headset in the sink's name and metadata does not make it headphones; the kind stays
    // speaker.
    EXPECT_EQ(client.current(), MediaPlaybackOutputDevice::make(8, "Headset", Kind::speaker));
    // The selection is made by index but reaches the server as the sink's name. The current output
    // changes at once, as the fake sends no report to confirm it.
    EXPECT_TRUE(client.select(3));
    EXPECT_EQ(server.selected, std::vector<std::string>{"alsa_output.speakers"});
    EXPECT_EQ(client.current(), MediaPlaybackOutputDevice::make(3, "Speakers", Kind::speaker));
}

TEST(AudioServerLinkTest, AnAbsentServerIsTriedLessAndLessOftenAndAgainSoonOnceItAnswered) {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeSoundServer server;
    const auto link = AudioServerLink::start(server.sessions(), main);
    // Each attempt fails at once; the pauses between them double up to half a minute.
    const std::chrono::seconds pauses[] = {1s, 2s, 4s, 8s, 16s, 30s, 30s};
    // Each pass loses the newest session and checks both sides of the pause. Doubling 16 s would
    // give 32 s, so the sixth pause shows the cap at 30 s and the seventh that it holds.
    for (const auto pause : pauses) {
        SCOPED_TRACE(pause.count());
        const auto attempts = server.opened.size();
        server.opened.back().lost();
        main.runUntilIdle();
        main.advance(pause - 1ms);
        EXPECT_EQ(server.opened.size(), attempts);
        main.advance(1ms);
        EXPECT_EQ(server.opened.size(), attempts + 1);
    }

    // A server that answered and was then lost is tried again after the first pause.
    server.report(server.opened.size() - 1, {speakers}, "alsa_output.speakers");
    const auto attempts = server.opened.size();
    server.opened.back().lost();
    main.runUntilIdle();
    // The last pause was 30 s, so an attempt after one second shows that the report put the pauses
    // back to their start.
    main.advance(1s);
    EXPECT_EQ(server.opened.size(), attempts + 1);
}

TEST(AudioServerLinkTest, AClientOpeningOnFirstUseOpensOneSessionOnMainOnceAsked) {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeSoundServer server;
    const auto client = AudioServerLink::clientOpeningOnFirstUse(server.sessions(), main);
    main.runUntilIdle();
    EXPECT_TRUE(server.opened.empty());

    // Nothing is known before the server's first report, and the asking thread never opens.
    EXPECT_EQ(client.current(), std::nullopt);
    // Two questions are asked before main runs, yet only one session is opened afterwards.
    EXPECT_TRUE(client.available().empty());
    EXPECT_TRUE(server.opened.empty());
    main.runUntilIdle();
    ASSERT_EQ(server.opened.size(), 1U);

    server.report(0, {speakers, headset}, "alsa_output.speakers");
    EXPECT_EQ(client.current(), MediaPlaybackOutputDevice::make(3, "Speakers", Kind::speaker));
    EXPECT_TRUE(client.select(8));
    main.runUntilIdle();
    EXPECT_EQ(server.opened.size(), 1U);
    EXPECT_EQ(server.selected, std::vector<std::string>{"bluez_sink.headset"});
}

TEST(AudioServerLinkTest, ALinkLetGoOpensNoMoreSessions) {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeSoundServer server;
    auto link = AudioServerLink::start(server.sessions(), main);
    // Leaves a new attempt pending, so the link is let go in the middle of a pause.
    server.opened[0].lost();
    main.runUntilIdle();
    link.reset();
    EXPECT_EQ(server.closed, 1);
    // Twice the longest pause of 30 s, so an attempt still scheduled would have shown up.
    main.advance(1min);
    EXPECT_EQ(server.opened.size(), 1U);
}

} // namespace
} // namespace kestrovane
