/*
 * Sends verbs such as "next track" to a media player as MPRIS method calls. The caller's thread
 * reads the configured Music player, then a queued job maps the verb, lists the bus names, picks
 * the player and calls it. The outcome is none on success, or an error saying either that nothing
 * could be sent or that the call failed.
 */
#include "Platform/Media/MediaPlayerCommandClient.hpp"

#include "KestrovaneShared/BackgroundWork.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/Media/MusicPlayerEntry.hpp"

#include <array>
#include <utility>

namespace kestrovane {
namespace {

using Outcome = std::optional<MediaPlayerCommandError>;

// Verbs match exactly, including case, so "Play" is not found. isPlayerVerb() searches this same
// table, so a verb it accepts always has a method to send.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> verbMethods{{
    {"playpause", "PlayPause"},
    {"next track", "Next"},
    {"previous track", "Previous"},
    {"play", "Play"},
    {"pause", "Pause"},
    {"stop", "Stop"},
}};

std::optional<std::string> methodFor(std::string_view verb) {
    for (const auto& [name, method] : verbMethods) {
        if (name == verb) {
            return std::string(method);
        }
    }
    return std::nullopt;
}

Outcome send(const MprisBus& bus, const std::string& target, const std::string& verb,
             const std::optional<std::string>& configuredMusicPlayer) {
    const auto method = methodFor(verb);
    // Each step runs only if the one before it gave a value: an unknown verb never reaches the
    // bus. The single test of `player` thus covers an unknown verb, an unreadable name list and a
    // player that was not found, and it guarantees that `method` is set below.
    const auto names = method ? bus.busNames() : std::nullopt;
    const auto player = names ? MprisPlayerChoice::forApplication(target, bus.players(*names),
                                                                  musicPlayerDesktopID(configuredMusicPlayer))
                              : std::nullopt;
    if (!player) {
        return MediaPlayerCommandError::couldNotSend(verb, target);
    }
    const auto result = bus.call(player->busName, *method);
    // The player can quit between the listing and the call, so a failure here is still possible
    // and carries the D-Bus error's name and text.
    if (!result.succeeded) {
        return MediaPlayerCommandError::executionFailed(result.errorName, result.errorMessage);
    }
    return std::nullopt;
}

} // namespace

MediaPlayerCommandError::MediaPlayerCommandError(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

MediaPlayerCommandError MediaPlayerCommandError::executionFailed(std::string errorName, std::string message) {
    return {Kind::executionFailed, errorName + ": " + message};
}

MediaPlayerCommandError MediaPlayerCommandError::couldNotSend(const std::string& verb, const std::string& target) {
    return {Kind::couldNotSend, "\"" + verb + "\" cannot be sent to " + target +
                                    ": it is not a player command, or the player is not running."};
}

bool MediaPlayerCommandClient::isPlayerVerb(std::string_view verb) {
    return methodFor(verb).has_value();
}

MediaPlayerCommandClient MediaPlayerCommandClient::make(MainExecutor& main, std::shared_ptr<WorkerPool> queue,
                                                        std::shared_ptr<const MprisBus> bus, MusicPlayer musicPlayer) {
    return {.execute = [&main, queue = std::move(queue), bus = std::move(bus), musicPlayer = std::move(musicPlayer)](
                           const std::string& target, const std::string& verb, Completion completion) {
        // musicPlayer() runs here, on the caller's thread, as the job is built. The job shares
        // ownership of the bus, so the bus outlasts a client destroyed while the job waits.
        runInBackground<Outcome>(
            *queue, main, CancellationToken(),
            [bus, target, verb, music = musicPlayer()](const CancellationToken&) {
                return send(*bus, target, verb, music);
            },
            std::move(completion));
    }};
}

} // namespace kestrovane
