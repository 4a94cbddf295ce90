/*
 * Turns a verb and a target application into a method call on the matching player. The work runs
 * on the worker pool because the bus calls block, and the outcome goes to the completion: empty on
 * success, otherwise an error.
 */
#include "Platform/Media/MprisPlayerCommands.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/Media/MusicPlayerEntry.hpp"

#include <utility>

namespace kestrovane {
namespace {

using Outcome = std::optional<MediaPlayerCommandError>;

Outcome send(const MprisBus& bus, const std::string& target, const std::string& verb,
             const std::optional<std::string>& configuredMusicPlayer) {
    // Each step runs only if the one before gave a value, so an unknown verb causes no bus
    // traffic. Unknown verb, silent bus and absent player all end in the same couldNotSend error.
    const auto method = MediaPlayerCommandClient::playerMethod(verb);
    const auto names = method ? bus.busNames() : std::nullopt;
    const auto player = names ? MprisPlayerChoice::forApplication(target, bus.players(*names),
                                                                  musicPlayerDesktopID(configuredMusicPlayer))
                              : std::nullopt;
    if (!player) {
        return MediaPlayerCommandError::couldNotSend(verb, target);
    }
    const auto result = bus.call(player->busName, *method);
    if (!result.succeeded) {
        return MediaPlayerCommandError::executionFailed(result.errorName, result.errorMessage);
    }
    return std::nullopt;
}

} // namespace

MediaPlayerCommandClient mprisPlayerCommands(MainExecutor& main, std::shared_ptr<WorkerPool> queue,
                                             std::shared_ptr<const MprisBus> bus, MprisMusicPlayer musicPlayer) {
    // `main` is captured by reference and must outlive the returned client; the queue and the bus
    // are kept alive by shared ownership.
    return {.execute = [&main, queue = std::move(queue), bus = std::move(bus),
                        musicPlayer = std::move(musicPlayer)](const std::string& target, const std::string& verb,
                                                              MediaPlayerCommandClient::Completion completion) {
        runInBackground<Outcome>(
            *queue, main, CancellationToken(),
            [bus, target, verb, music = musicPlayer()](const CancellationToken&) {
                return send(*bus, target, verb, music);
            },
            std::move(completion));
    }};
}

} // namespace kestrovane
