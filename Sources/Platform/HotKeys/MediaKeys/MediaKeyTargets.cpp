/*
 * Answers whether a media application can take a key, launches it, and posts a plain key press to
 * it when asked. An application is found in two ways: as an MPRIS player on the session bus, or by
 * the class of its X11 window. Each request reads the configured music player on the calling
 * thread, then does its bus, file and X11 work on the worker pool. The requests share one context,
 * which the queued jobs keep alive.
 */
#include "Platform/HotKeys/MediaKeys/MediaKeyTargets.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/Media/MusicPlayerEntry.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"
#include "Platform/X11/EwmhKeyPoster.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <X11/keysym.h>

namespace kestrovane::MediaKeyTargets {
namespace {

constexpr std::string_view desktopSuffix = ".desktop";

// Shared by the client's callbacks and their background jobs. It owns the bus name and the MPRIS
// access, but only refers to the executor, pool, defaults and workspace, which must outlive every
// job.
struct MediaKeyContext {
    MainExecutor& main;
    WorkerPool& worker;
    std::string busConnectionName;
    const UserDefaultsStore& defaults;
    DesktopWorkspace& workspace;
    // Declared after busConnectionName because its initialiser reads that member, and members are
    // initialised in order of declaration.
    MprisBus bus{busConnectionName, MediaPlatformFactory::callTimeout};

    [[nodiscard]] std::optional<std::string> configuredMusicPlayer() const {
        return defaults.stringValue(MediaPlatformFactory::musicPlayerKey);
    }
};

std::optional<MprisPlayer> player(const MediaKeyContext& context, const std::string& applicationID,
                                  const std::optional<std::string>& configuredMusicPlayer) {
    // No list of bus names and no matching player both give null, so callers cannot tell a failed
    // bus query from an absent player.
    const auto names = context.bus.busNames();
    return names ? MprisPlayerChoice::forApplication(applicationID, context.bus.players(*names),
                                                     musicPlayerDesktopID(configuredMusicPlayer))
                 : std::nullopt;
}

// The window classes to search for: the entry's StartupWMClass if it has one, else the desktop ID
// without its suffix, so "player.desktop" gives "player".
std::vector<std::string> windowClasses(MediaKeyContext& context, const std::string& desktopID) {
    if (const auto path = context.workspace.applicationPath(desktopID)) {
        if (const auto file = DesktopEntryFile::read(*path)) {
            if (auto startupClass = file->string("Desktop Entry", "StartupWMClass")) {
                return {std::move(*startupClass)};
            }
        }
    }
    // Cuts eight characters by length without comparing them, so the ID is expected to end in
    // ".desktop".
    return {desktopID.substr(0, desktopID.size() - desktopSuffix.size())};
}

// Opens an X connection for this one look-up. Null when there is no X display, no desktop ID, no
// window of the class, or no process known for the window.
std::optional<std::uint32_t> windowProcess(MediaKeyContext& context, const std::optional<std::string>& desktopID) {
    const auto x11 = X11EwmhConnection::open();
    if (!x11 || !desktopID) {
        return std::nullopt;
    }
    const auto window = x11->clientWithClass(windowClasses(context, *desktopID));
    return window ? x11->windowProcess(*window) : std::nullopt;
}

// Asks the bus itself which process owns the player's name, so it works for players without an X11
// window.
std::optional<std::uint32_t> playerProcess(const MediaKeyContext& context, const MprisPlayer& player) {
    const QDBusConnection bus(QString::fromStdString(context.busConnectionName));
    const auto reply =
        bus.interface() ? bus.interface()->servicePid(QString::fromStdString(player.busName)) : QDBusReply<uint>();
    return reply.isValid() ? std::optional(reply.value()) : std::nullopt;
}

// Keys with a common meaning in player windows: Right for next, Left for previous and Space for
// play or pause.
std::uint32_t fallbackKeysym(MediaKeyForwardingKey key) {
    switch (key) {
    case MediaKeyForwardingKey::next:
        return XK_Right;
    case MediaKeyForwardingKey::previous:
        return XK_Left;
    case MediaKeyForwardingKey::playPause:
        break;
    }
    return XK_space;
}

void answerInBackground(const std::shared_ptr<MediaKeyContext>& context, std::function<bool(MediaKeyContext&)> work,
                        MediaKeyTargetClient::Answer answer) {
    // The job holds the shared context, so it stays valid even if the client is destroyed first.
    // The token is a fresh one that nobody else holds, so a queued job is not cancelled from here.
    runInBackground<bool>(
        context->worker, context->main, CancellationToken(),
        [context, work = std::move(work)](const CancellationToken&) { return work(*context); }, std::move(answer));
}

} // namespace

MediaKeyTargetClient live(MainExecutor& main, WorkerPool& worker, std::string busConnectionName,
                          const UserDefaultsStore& defaults, DesktopWorkspace& workspace) {
    auto context = std::make_shared<MediaKeyContext>(
        MediaKeyContext{main, worker, std::move(busConnectionName), defaults, workspace});
    return {
        .isReady =
            [context](const std::string& applicationID, MediaKeyTargetClient::Answer answer) {
                // The capture's initialiser runs before the job is queued, so the worker gets a
                // copy of the setting and does not read the defaults itself.
                answerInBackground(
                    context,
                    [applicationID, music = context->configuredMusicPlayer()](MediaKeyContext& context) {
                        // The bus is asked first; the X11 search runs only when no player is found
                        // there.
                        return player(context, applicationID, music).has_value() ||
                               windowProcess(context, playerDesktopID(applicationID, music)).has_value();
                    },
                    std::move(answer));
            },
        .launch =
            [context](const std::string& applicationID, MediaKeyTargetClient::Answer answer) {
                answerInBackground(
                    context,
                    [applicationID, music = context->configuredMusicPlayer()](MediaKeyContext& context) {
                        const auto id = playerDesktopID(applicationID, music);
                        const auto path = id ? context.workspace.applicationPath(*id) : std::nullopt;
                        try {
                            // The comma expression turns a launch that returns normally into true;
                            // without a path the launch is skipped and the result is false.
                            return path && (context.workspace.launchApplication(*path, {}), true);
                        } catch (const DesktopWorkspaceError&) {
                            // A refused launch becomes an ordinary false answer, so the exception
                            // does not leave the background job.
                            return false;
                        }
                    },
                    std::move(answer));
            },
        .postFallbackKey =
            [context](const std::string& applicationID, MediaKeyForwardingKey key) {
                answerInBackground(
                    context,
                    [applicationID, key, music = context->configuredMusicPlayer()](MediaKeyContext& context) {
                        auto process = windowProcess(context, playerDesktopID(applicationID, music));
                        // A window's process is preferred; the owner of the player's bus name is
                        // used only when no window led to one.
                        if (!process) {
                            if (const auto found = player(context, applicationID, music)) {
                                process = playerProcess(context, *found);
                            }
                        }
                        // Without a process nothing is posted. The result only completes the job,
                        // as the empty answer callback below discards it.
                        return process && EwmhKeyPoster::postToProcess(static_cast<std::int32_t>(*process),
                                                                       {fallbackKeysym(key), 0});
                    },
                    [](bool) {});
            },
    };
}

} // namespace kestrovane::MediaKeyTargets
