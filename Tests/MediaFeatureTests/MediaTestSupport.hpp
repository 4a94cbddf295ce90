/*
 * Gives playback tests a ready-made track snapshot and a fake player that stands behind the client
 * interface. The fake logs the commands it gets and answers either at once or when the test
 * releases the held completion, which lets a test decide the order in which answers arrive. Held
 * completions wait in queues and are released oldest first.
 */
#pragma once

#include "MediaFeature/MediaClients.hpp"

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::media_test {

using namespace std::chrono_literals;

inline MediaPlaybackSnapshot track(std::string title, bool isPlaying, double position, double duration,
                                   WallTime capturedAt) {
    return {.source = MediaPlaybackSource::spotify,
            .title = std::move(title),
            .artist = "Band",
            .album = "Album",
            .isPlaying = isPlaying,
            .duration = duration,
            .position = position,
            .capturedAt = capturedAt};
}

// A player whose answers the test hands out: at once, or held until released.
struct FakePlayer {
    std::optional<MediaPlaybackSnapshot> reading;
    // While set, readings wait in the queue; clearing it does not answer those already held, which
    // still need a release.
    bool holdsReadings = false;
    bool holdsCommands = false;
    int readingCount = 0;
    // Commands in order of arrival, logged before they are answered, so a held command is already
    // listed.
    std::vector<std::string> sent;
    std::deque<MediaPlaybackClient::ReadingCompletion> heldReadings;
    std::deque<OnceCallable<void()>> heldCommands;
    std::deque<OnceCallable<void(bool)>> heldSwitches;

    void releaseReading() {
        // Something must be held, as taking the front of an empty queue is undefined. The entry
        // leaves the queue before it is called, so a completion that asks again cannot disturb it.
        // The answer is the reading at release time, not the one set when it was asked for.
        auto completion = std::move(heldReadings.front());
        heldReadings.pop_front();
        completion(reading);
    }
    void releaseCommand() {
        auto completion = std::move(heldCommands.front());
        heldCommands.pop_front();
        completion();
    }
    void releaseSwitch(bool switched) {
        auto completion = std::move(heldSwitches.front());
        heldSwitches.pop_front();
        completion(switched);
    }

    // The functions capture this object's address, so the fake must outlive the client and stay
    // where it is.
    MediaPlaybackClient client() {
        return {
            .currentPlayback =
                [this](MediaPlaybackClient::ReadingCompletion completion) {
                    ++readingCount;
                    if (holdsReadings) {
                        heldReadings.push_back(std::move(completion));
                    } else {
                        completion(reading);
                    }
                },
            .perform =
                [this](MediaPlaybackControl control, MediaPlaybackSource source, OnceCallable<void()> completion) {
                    // Indexed by the control's numeric value, so the order must match the enum's.
                    static constexpr const char* names[] = {"previous", "playPause", "next"};
                    sent.push_back(std::string(names[static_cast<int>(control)]) + " " + std::string(name(source)));
                    answer(std::move(completion));
                },
            .seek =
                [this](double position, MediaPlaybackSource, OnceCallable<void()> completion) {
                    // std::to_string writes six decimals, so a seek to 60 is logged as "seek
                    // 60.000000".
                    sent.push_back("seek " + std::to_string(position));
                    answer(std::move(completion));
                },
            .availableOutputDevices = [] { return std::vector<MediaPlaybackOutputDevice>(); },
            .setOutputDevice =
                [this](std::uint32_t id, OnceCallable<void(bool)> completion) {
                    sent.push_back("device " + std::to_string(id));
                    // Device switches are held whatever the flags say; the test supplies their
                    // result through releaseSwitch.
                    heldSwitches.push_back(std::move(completion));
                },
        };
    }

private:
    void answer(OnceCallable<void()> completion) {
        if (holdsCommands) {
            heldCommands.push_back(std::move(completion));
        } else {
            completion();
        }
    }
};

} // namespace kestrovane::media_test
