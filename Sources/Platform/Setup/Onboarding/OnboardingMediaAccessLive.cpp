/*
 * Tells onboarding which supported media players are installed and whether their media controls
 * can be reached over MPRIS, and asks for that access. File and bus lookups run on the worker
 * pool, and their results are handled on the main executor. Listing walks the catalogue one player
 * after another. A request looks up the player and its status, then either asks the running player
 * or launches it and waits for its name to appear on the bus. The closures share one context,
 * which stays alive while work still holds it.
 */
#include "Platform/Setup/Onboarding/OnboardingMediaAccessLive.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "MediaFeature/MediaKeyForwardingApplication.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Media/MprisBus.hpp"
#include "Platform/Media/MprisPlayerArrival.hpp"
#include "Platform/Media/MprisPlayerChoice.hpp"
#include "Platform/Media/MusicPlayerEntry.hpp"
#include "Platform/Setup/Onboarding/OnboardingPlatformFactory.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <memory>

namespace kestrovane::OnboardingMediaAccessLive {
namespace {

using Status = OnboardingPermissionStatus;
using RequestCompletion = OnboardingMediaAccessClient::RequestCompletion;

// A supported player as the desktop has it.
struct InstalledPlayer {
    // Path of the player's desktop entry, used to launch it and given to the list as its icon
    // path.
    std::string entryPath;
    // Its MPRIS name's last part: the running player's, else the name it is expected to take.
    std::string target;
};

struct MediaAccessContext {
    Inputs inputs;
    // Built from inputs, so it must stay declared after it: members are initialised in the order
    // of declaration.
    MprisBus bus{inputs.busConnectionName, MediaPlatformFactory::callTimeout};

    // Reads files and asks the bus: off the UI thread.
    [[nodiscard]] std::optional<InstalledPlayer> installed(const std::string& applicationID,
                                                           const std::optional<std::string>& configuredMusic) const {
        // Without a desktop ID, or without an installed application for it, the player counts as
        // not installed.
        const auto desktopID = playerDesktopID(applicationID, configuredMusic);
        auto path = desktopID ? inputs.workspace.applicationPath(*desktopID) : std::nullopt;
        if (!path) {
            return std::nullopt;
        }
        return InstalledPlayer{std::move(*path), target(applicationID, configuredMusic, *desktopID)};
    }

    [[nodiscard]] std::string target(const std::string& applicationID,
                                     const std::optional<std::string>& configuredMusic,
                                     const std::string& desktopID) const {
        // A running player's own bus name comes first, as it may differ from its desktop ID. If
        // the names cannot be read or no player matches, the name is guessed below.
        if (const auto names = bus.busNames()) {
            const auto running = MprisPlayerChoice::forApplication(applicationID, bus.players(*names),
                                                                   musicPlayerDesktopID(configuredMusic));
            if (const auto name = running ? MprisPlayerChoice::playerName(running->busName) : std::nullopt) {
                return std::string(*name);
            }
        }
        if (applicationID == "com.spotify.client") {
            return std::string(MprisPlayerChoice::spotifyPlayerName);
        }
        // The guess is the desktop ID without its suffix: "player.desktop" gives "player". An ID
        // without the suffix is kept whole, since rfind then returns npos.
        return desktopID.substr(0, desktopID.rfind(".desktop"));
    }

    // Callers read this while building their background work, before it goes to the pool, so the
    // worker gets a copy of the setting and does not touch the defaults.
    [[nodiscard]] std::optional<std::string> configuredMusic() const {
        return inputs.defaults.stringValue(MediaPlatformFactory::musicPlayerKey);
    }
};

// Null for an id outside the built-in catalogue, which requestAccess() turns down before looking
// anything up.
const MediaKeyForwardingApplication* supportedPlayer(const std::string& id) {
    for (const auto& application : MediaKeyForwardingApplicationCatalog::builtInApplications()) {
        if (application.bundleIdentifier == id) {
            return &application;
        }
    }
    return nullptr;
}

void listApplications(const std::shared_ptr<MediaAccessContext>& context, CancellationToken token,
                      OnboardingMediaAccessClient::ApplicationsCompletion completion);

// The next supported player after `index`, with its status, appended to `found`.
void listFrom(const std::shared_ptr<MediaAccessContext>& context, std::size_t index,
              std::vector<OnboardingMediaApplication> found, CancellationToken token,
              OnboardingMediaAccessClient::ApplicationsCompletion completion) {
    const auto& catalogue = MediaKeyForwardingApplicationCatalog::builtInApplications();
    // A cancelled listing completes with an empty list, not with the players found so far. The
    // test comes before each player, including the end of the catalogue.
    if (token.isCancelled()) {
        completion({});
        return;
    }
    if (index == catalogue.size()) {
        completion(std::move(found));
        return;
    }
    const auto& application = catalogue[index];
    // The worker gets a fresh token, not the caller's, so this step is not tied to the caller's
    // cancellation; the next listFrom() sees that and still completes.
    runInBackground<std::optional<InstalledPlayer>>(
        context->inputs.pool, context->inputs.main, CancellationToken(),
        [context, id = application.bundleIdentifier, music = context->configuredMusic()](const CancellationToken&) {
            return context->installed(id, music);
        },
        [context, index, found = std::move(found), token, completion = std::move(completion),
         application](std::optional<InstalledPlayer> player) mutable {
            // A player that is not installed is left out and the walk goes on. If the second of
            // three is missing, the list holds the first and third, in catalogue order.
            if (!player) {
                listFrom(context, index + 1, std::move(found), token, std::move(completion));
                return;
            }
            // The next player is looked up only once this status has arrived, so found is handed
            // from step to step and never shared between two of them.
            context->inputs.automation.status(
                player->target, token,
                [context, index, found = std::move(found), token, completion = std::move(completion), application,
                 path = player->entryPath](AutomationPermissionStatus automation) mutable {
                    found.push_back({.id = application.bundleIdentifier,
                                     .name = application.displayName,
                                     .iconPath = path,
                                     .status = OnboardingPlatformFactory::status(automation)});
                    listFrom(context, index + 1, std::move(found), token, std::move(completion));
                });
        });
}

void listApplications(const std::shared_ptr<MediaAccessContext>& context, CancellationToken token,
                      OnboardingMediaAccessClient::ApplicationsCompletion completion) {
    listFrom(context, 0, {}, std::move(token), std::move(completion));
}

// A started player's wait: its first answer wins, the others find it spent.
struct PlayerWait {
    // Watches the bus for new player names while the wait is open; finish() drops it.
    std::unique_ptr<MprisPlayerArrival> arrival;
    // Cancels the posted time limit, whose task also holds a share of this wait.
    CancellationToken timeout;
    RequestCompletion completion;

    void finish(Status status) {
        timeout.cancel();
        arrival.reset();
        if (completion) {
            // Emptied before it is called, so a finish() that happens during the completion, or
            // after it, finds nothing left to answer.
            std::exchange(completion, nullptr)(status);
        }
    }
};

void askRunning(const std::shared_ptr<MediaAccessContext>& context, const std::string& target,
                const CancellationToken& token, RequestCompletion completion) {
    // For a player already on the bus: whatever status the request brings is the final answer,
    // with no waiting.
    context->inputs.automation.request(
        target, token, [completion = std::move(completion)](AutomationPermissionStatus automation) mutable {
            completion(OnboardingPlatformFactory::status(automation));
        });
}

// Each player name that appears is checked against the started player's.
void checkArrival(const std::shared_ptr<MediaAccessContext>& context, const std::string& id,
                  const CancellationToken& token, const std::shared_ptr<PlayerWait>& wait) {
    // The player is looked up afresh because its target may have changed. Before the launch it
    // could only be guessed from the desktop ID; now the name it really took can be found.
    runInBackground<std::optional<InstalledPlayer>>(
        context->inputs.pool, context->inputs.main, token,
        [context, id, music = context->configuredMusic()](const CancellationToken&) {
            return context->installed(id, music);
        },
        [context, token, wait](std::optional<InstalledPlayer> player) {
            // Several names may appear close together and their checks overlap, so an earlier one
            // may already have answered by the time this one returns.
            if (!player || !wait->completion) {
                return;
            }
            context->inputs.automation.status(player->target, token, [wait](AutomationPermissionStatus automation) {
                // Another status does not end the wait: the name that appeared may belong to a
                // different player, and a later arrival or the time limit can still decide.
                if (automation == AutomationPermissionStatus::authorized) {
                    wait->finish(Status::authorized);
                }
            });
        });
}

// Four things can end the wait: the player arriving and being authorized, the time limit, a
// cancellation, or a failed launch. The last three report partial. They all go through
// PlayerWait::finish(), so the completion runs once whichever comes first.
void launchAndWait(const std::shared_ptr<MediaAccessContext>& context, const std::string& id,
                   const InstalledPlayer& player, const CancellationToken& token, RequestCompletion completion) {
    auto wait = std::make_shared<PlayerWait>();
    wait->completion = std::move(completion);
    // Watching starts before the launch, so a player quick to take its name is seen.
    wait->arrival =
        std::make_unique<MprisPlayerArrival>(QDBusConnection(QString::fromStdString(context->inputs.busConnectionName)),
                                             [context, id, token, weak = std::weak_ptr<PlayerWait>(wait)] {
                                                 // The wait owns the arrival watcher, so a strong
                                                 // pointer here would be a cycle that keeps both
                                                 // alive until something else finished the wait.
                                                 if (auto held = weak.lock()) {
                                                     checkArrival(context, id, token, held);
                                                 }
                                             });
    // This task holds the wait strongly, which keeps it and its watcher alive after this function
    // returns and the launch has reported back.
    wait->timeout =
        context->inputs.main.postAfter(context->inputs.playerWaitLimit, [wait] { wait->finish(Status::partial); });
    // The finish is posted to the main executor, where the other endings run too, so they do not
    // race with a cancel from another thread. The weak pointer keeps a long-lived token from
    // holding on to a finished wait.
    token.onCancel([&main = context->inputs.main, weak = std::weak_ptr<PlayerWait>(wait)] {
        main.post([weak] {
            if (auto held = weak.lock()) {
                held->finish(Status::partial);
            }
        });
    });
    // The launch has its own token so that its result is handled even after the caller cancels; by
    // then the wait is spent and finish() has nobody to answer.
    runInBackground<bool>(
        context->inputs.pool, context->inputs.main, CancellationToken(),
        [context, path = player.entryPath](const CancellationToken&) {
            try {
                context->inputs.workspace.launchApplication(path, {});
                return true;
            } catch (const DesktopWorkspaceError&) {
                return false;
            }
        },
        [wait](bool launched) {
            // A successful launch proves only that the program was started. The wait stays open
            // until its name is seen on the bus.
            if (!launched) {
                wait->finish(Status::partial);
            }
        });
}

void requestAccess(const std::shared_ptr<MediaAccessContext>& context, const std::string& id, CancellationToken token,
                   RequestCompletion completion) {
    if (supportedPlayer(id) == nullptr) {
        completion(Status::partial);
        return;
    }
    runInBackground<std::optional<InstalledPlayer>>(
        context->inputs.pool, context->inputs.main, CancellationToken(),
        [context, id, music = context->configuredMusic()](const CancellationToken&) {
            return context->installed(id, music);
        },
        [context, id, token, completion = std::move(completion)](std::optional<InstalledPlayer> player) mutable {
            // A cancel during the lookup still completes, with partial, and no player is launched.
            if (!player || token.isCancelled()) {
                completion(Status::partial);
                return;
            }
            // Copied out because the lambda in the next call moves the player away, and the order
            // in which a call's arguments are evaluated is not fixed.
            auto target = player->target;
            context->inputs.automation.status(
                target, token,
                [context, id, token, player = std::move(*player),
                 completion = std::move(completion)](AutomationPermissionStatus running) mutable {
                    // Only a player that is not running is launched; in each other case the
                    // running one is asked directly.
                    if (running == AutomationPermissionStatus::notRunning) {
                        launchAndWait(context, id, player, token, std::move(completion));
                    } else {
                        askRunning(context, player.target, token, std::move(completion));
                    }
                });
        });
}

} // namespace

OnboardingMediaAccessClient make(Inputs inputs) {
    // One context is shared by both functions, so they use the same bus object and inputs, and a
    // copy of the client shares them too.
    auto context = std::make_shared<MediaAccessContext>(MediaAccessContext{std::move(inputs)});
    return {
        .applications =
            [context](CancellationToken token, OnboardingMediaAccessClient::ApplicationsCompletion completion) {
                listApplications(context, std::move(token), std::move(completion));
            },
        .requestAccess =
            [context](const std::string& id, CancellationToken token, RequestCompletion completion) {
                requestAccess(context, id, std::move(token), std::move(completion));
            },
        // MPRIS refuses nobody, so no player ever needs the way to its settings.
        .openSettings = [] {},
    };
}

} // namespace kestrovane::OnboardingMediaAccessLive
