#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrovane {

// Why a player command was not carried out.
class MediaPlayerCommandError : public std::runtime_error {
public:
    enum class Kind {
        // The player answered with an error.
        executionFailed,
        // The verb is not one a player knows, or no running player answers to the target.
        couldNotSend,
    };

    [[nodiscard]] static MediaPlayerCommandError executionFailed(std::string errorName, std::string message);
    [[nodiscard]] static MediaPlayerCommandError couldNotSend(const std::string& verb, const std::string& target);

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // -1: D-Bus errors carry a name, not a number.
    [[nodiscard]] int code() const noexcept { return kind_ == Kind::executionFailed ? -1 : 0; }

    bool operator==(const MediaPlayerCommandError& other) const {
        return kind_ == other.kind_ && std::string(what()) == other.what();
    }

private:
    MediaPlayerCommandError(Kind kind, const std::string& message);

    Kind kind_;
};

// Sends a transport verb ("playpause", "next track", "previous track", "play",
// "pause", "stop") to a player, as media keys do. Commands run one at a time, in
// order, off the UI thread; the outcome arrives on the main thread.
struct MediaPlayerCommandClient {
    using Completion = OnceCallable<void(std::optional<MediaPlayerCommandError>)>;

    // `target` is an application id: "com.apple.Music", "com.spotify.client" or a desktop-file id.
    std::function<void(const std::string& target, const std::string& verb, Completion completion)> execute;

    // Whether `verb` is one of the transport verbs above.
    [[nodiscard]] static bool isPlayerVerb(std::string_view verb);
    // The player method a transport verb calls ("PlayPause", "Next", "Previous", "Play",
    // "Pause", "Stop", as MPRIS names them); none for any other verb.
    [[nodiscard]] static std::optional<std::string> playerMethod(std::string_view verb);
};

} // namespace kestrovane
