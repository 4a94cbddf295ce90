/*
 * Puts the real media coordinators on top of a fake player, a fake player application and a manual
 * clock, so tests decide when time passes and when work runs. A test sets `player`, `application`
 * or `devices`, calls the coordinator, drains `main` and reads `events`, where the coordinator's
 * events arrive as short strings. The clients capture `this`, so the fixture has to stay where it
 * was built.
 */
#pragma once

#include "LauncherFeature/Media/LauncherMediaInteractionCoordinator.hpp"
#include "MediaFeatureTests/MediaTestSupport.hpp"
#include "Support/ManualExecutor.hpp"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane::media_test {

// A player application that is not running and opens when the test says so.
struct FakePlayerApplication {
    // Becomes the answer to `activate`; when true, the coordinator does not go on to ask for an
    // opening.
    bool isRunning = false;
    // Completions wait here until a test calls them, in whatever order it likes. They stay after
    // the call, so indexes count openings since the start.
    std::deque<MediaPlayerClient::OpenCompletion> openings;

    MediaPlayerClient client() {
        return {
            .applicationPath =
                [](MediaPlaybackSource source) {
                    return "/usr/share/applications/" + std::string(name(source)) + ".desktop";
                },
            .activate = [this](MediaPlaybackSource) { return isRunning; },
            .open = [this](MediaPlaybackSource,
                           MediaPlayerClient::OpenCompletion completion) { openings.push_back(std::move(completion)); },
        };
    }
};

// The real coordinators over a fake player, on the manual main thread.
struct MediaFixture {
    FakeClock clock;
    ManualExecutor main{clock};
    FakePlayer player;
    FakePlayerApplication application;
    std::vector<MediaPlaybackOutputDevice> devices;
    // Has to follow the members above: members are initialised in order of declaration, and this
    // initialiser uses the clock, the executor and both fakes. With a grace of 3.5 seconds, tests
    // advance 4 to get past it.
    LauncherMediaInteractionCoordinator coordinator{
        std::make_unique<LauncherMediaPlaybackCoordinator>(LauncherMediaPlaybackCoordinator::Dependencies{
            .playback = playbackClient(),
            .player = application.client(),
            .main = main,
            .clock = clock,
            .disappearanceGrace = 3.5,
        }),
        [this](std::function<void()> work) { main.post(std::move(work)); }};
    std::vector<std::string> events;

    MediaFixture() {
        coordinator.setOnEvent([this](const LauncherMediaInteractionEvent& event) {
            if (const auto* playback = event.as<LauncherMediaInteractionEvent::PlaybackChanged>()) {
                events.push_back(playback->isAvailable ? "available" : "unavailable");
            } else if (const auto* status = event.as<LauncherMediaInteractionEvent::StatusChanged>()) {
                events.push_back("status: " + status->text);
            } else if (const auto* failed = event.as<LauncherMediaInteractionEvent::Failed>()) {
                events.push_back("failed: " + failed->subject + ": " + failed->reason);
            } else {
                // Stands for whatever event is not one of the three kinds above, so a new kind
                // would also read "close actions" until it gets a branch.
                events.push_back("close actions");
            }
        });
    }

    MediaPlaybackClient playbackClient() {
        auto client = player.client();
        // Reads the member on each call, so a test can change `devices` later without building a
        // new client.
        client.availableOutputDevices = [this] { return devices; };
        return client;
    }

    // The player shows `reading` and the coordinators have it.
    void show(const std::optional<MediaPlaybackSnapshot>& reading) {
        player.reading = reading;
        coordinator.refresh();
        main.runUntilIdle();
        // Drops what the refresh itself reported. Tests rely on an empty list after this call.
        events.clear();
    }
};

} // namespace kestrovane::media_test
