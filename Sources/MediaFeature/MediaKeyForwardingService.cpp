/*
 * Sends media keys to one chosen player, launching that player first when it is not ready. start
 * loads the preferences, and apply sets up or removes the key tap and the now-playing claim to
 * match them. A key from the tap goes to forward, which drops repeats, picks the target and its
 * verb, and waits for ensureTargetIsReady before executing the command. stop cancels the open
 * tasks and advances lifecycleGeneration_, which lets late answers be told apart from those of a
 * later start.
 */
#include "MediaFeature/MediaKeyForwardingService.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// A player command this soon after a key the tap took is that same press coming back.
constexpr auto remoteCommandWindow = 500ms;
// The same key twice within this is one press seen twice.
constexpr auto repeatedKeyInterval = 350ms;
constexpr auto launchPollInterval = 250ms;
// Twenty waits of 250 ms give a launched player about five seconds, not counting the time the
// checks themselves take.
constexpr int launchPollCount = 20;
// Time for a just-started player to take commands.
constexpr auto launchSettleDelay = 750ms;

// Returns a reference into target, so the result is valid only as long as the application passed
// in.
const std::string& verbFor(const MediaKeyForwardingApplication& target, MediaKeyForwardingKey key) {
    switch (key) {
    case MediaKeyForwardingKey::next:
        return target.nextTrackCommand;
    case MediaKeyForwardingKey::previous:
        return target.previousTrackCommand;
    case MediaKeyForwardingKey::playPause:
        break;
    }
    return target.playPauseCommand;
}

// False when there is no earlier time. The limit is inclusive: with an interval of 350 ms, a gap
// of exactly 350 ms is within it and 351 ms is not.
bool isWithin(const std::optional<MonotonicTime>& since, MonotonicTime now, std::chrono::nanoseconds interval) {
    return since && now - *since <= interval;
}

} // namespace

MediaKeyForwardingService::MediaKeyForwardingService(Environment environment)
    : environment_(std::move(environment)), preferences_(environment_.preferences.load()) {}

MediaKeyForwardingService::~MediaKeyForwardingService() {
    stop();
}

void MediaKeyForwardingService::start() {
    if (isStarted_) {
        return;
    }
    // Must be set before apply, which removes the tap and claim instead of creating them while the
    // service is not started.
    isStarted_ = true;
    apply(environment_.preferences.load());
}

void MediaKeyForwardingService::stop() {
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    // A start soon after this stop sets isStarted_ again, so that flag alone could not expose an
    // answer belonging to the earlier run; the generation can.
    ++lifecycleGeneration_;
    removeTapAndClaim();
    for (const auto& [task, token] : commandTasks_) {
        token.cancel();
    }
    commandTasks_.clear();
}

// Can be called repeatedly: an existing claim or tap is kept, and a changed target needs neither
// rebuilt because forward resolves it for each key. Disabled preferences, a stopped service or a
// selection that matches no application remove both.
void MediaKeyForwardingService::apply(const MediaKeyForwardingPreferences& preferences) {
    preferences_ = preferences;
    if (!preferences_.isEnabled || !isStarted_ || !resolveTarget(preferences_)) {
        removeTapAndClaim();
        return;
    }
    if (!nowPlayingClaim_) {
        nowPlayingClaim_ = environment_.makeClaim(weakFactory_.bind(&MediaKeyForwardingService::handleRemoteCommand));
    }
    if (tap_) {
        return;
    }
    auto tap = environment_.makeTap();
    // The tap is kept only if it started. Otherwise tap_ stays empty and the next apply tries
    // again, while the claim remains in place.
    if (tap && tap->start(weakFactory_.bind(&MediaKeyForwardingService::handleTapKey))) {
        tap_ = std::move(tap);
    }
}

void MediaKeyForwardingService::removeTapAndClaim() {
    if (tap_) {
        tap_->stop();
        tap_.reset();
    }
    if (nowPlayingClaim_) {
        nowPlayingClaim_->release();
        nowPlayingClaim_.reset();
    }
}

std::optional<MediaKeyForwardingApplication>
MediaKeyForwardingService::resolveTarget(const MediaKeyForwardingPreferences& preferences) {
    // Built-in applications come first, so they win over a custom one with the same identifier.
    // Without a selection the result is the first built-in; a selection that matches nothing gives
    // no target rather than that default.
    auto candidates = MediaKeyForwardingApplicationCatalog::builtInApplications();
    candidates.insert(candidates.end(), preferences.customApplications.begin(), preferences.customApplications.end());
    if (!preferences.selectedApplicationBundleIdentifier) {
        return candidates.empty() ? std::nullopt : std::optional(candidates.front());
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const auto& candidate) {
        return candidate.bundleIdentifier == *preferences.selectedApplicationBundleIdentifier;
    });
    return found == candidates.end() ? std::nullopt : std::optional(*found);
}

// Accepts only ASCII letters, digits, dots, hyphens and underscores, independent of locale.
// "com.spotify.client" passes, while an empty identifier or one with a space or slash does not.
bool MediaKeyForwardingService::isValidBundleIdentifier(std::string_view identifier) {
    return !identifier.empty() && std::all_of(identifier.begin(), identifier.end(), [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '.' || character == '-' || character == '_';
    });
}

void MediaKeyForwardingService::handleTapKey(MediaKeyForwardingKey key) {
    lastTapEventTime_ = environment_.clock.monotonicNow();
    forward(key);
}

void MediaKeyForwardingService::handleRemoteCommand(MediaKeyForwardingKey key) {
    if (isWithin(lastTapEventTime_, environment_.clock.monotonicNow(), remoteCommandWindow)) {
        forward(key);
    }
}

void MediaKeyForwardingService::forward(MediaKeyForwardingKey key) {
    const auto now = environment_.clock.monotonicNow();
    // The interval runs from the last key that was let through, not from a dropped one. With the
    // same key at 0, 300 and 600 ms, the second is dropped and the third passes, since 600 is
    // compared with 0.
    if (lastForwardedKey_ == key && isWithin(lastForwardedKeyTime_, now, repeatedKeyInterval)) {
        return;
    }
    lastForwardedKey_ = key;
    lastForwardedKeyTime_ = now;
    if (!isStarted_ || !preferences_.isEnabled) {
        return;
    }
    const auto target = resolveTarget(preferences_);
    // Custom identifiers come from stored preferences, so the characters are checked before the
    // identifier reaches the launching and command clients.
    if (!target || !isValidBundleIdentifier(target->bundleIdentifier)) {
        return;
    }
    // A custom application's verb outside the players' commands is never sent.
    const auto verb = verbFor(*target, key);
    if (!MediaPlayerCommandClient::isPlayerVerb(verb)) {
        return;
    }
    const auto task = nextTask_++;
    const CancellationToken token;
    // The stored token shares its state with the copies captured below, which is how stop can
    // cancel work already under way.
    commandTasks_.emplace(task, token);
    const auto generation = lifecycleGeneration_;
    // Stays valid through the call because the callback captures a copy of the target and does not
    // move from it.
    const auto& id = target->bundleIdentifier;
    ensureTargetIsReady(
        id, token,
        weakFactory_.bind(
            [task, token, generation, target = *target, verb, key](MediaKeyForwardingService& self, bool ready) {
                if (!ready) {
                    self.finishTask(task);
                    // A cancelled wait also answers false, so these checks keep stop from being
                    // reported as a missing player.
                    if (!token.isCancelled() && self.isStarted_ && generation == self.lifecycleGeneration_) {
                        self.tellNoPlayerOnce(target);
                    }
                    return;
                }
                // Reaching a ready player re-arms the message, so a later failure is told again.
                self.hasToldNoPlayer_ = false;
                const auto targetID = target.bundleIdentifier;
                self.environment_.commands.execute(
                    targetID, verb,
                    self.weakFactory_.bind(
                        [task, token, generation, targetID, key](MediaKeyForwardingService& self,
                                                                 std::optional<MediaPlayerCommandError> error) {
                            if (!error) {
                                self.finishTask(task);
                                return;
                            }
                            // No finishTask is needed here, since stop has already cleared the
                            // task list. Returning also keeps the fallback key from being posted
                            // after a stop.
                            if (token.isCancelled() || !self.isStarted_ || generation != self.lifecycleGeneration_) {
                                return;
                            }
                            self.environment_.targets.postFallbackKey(targetID, key);
                            self.finishTask(task);
                        }));
            }));
}

void MediaKeyForwardingService::tellNoPlayerOnce(const MediaKeyForwardingApplication& target) {
    if (!hasToldNoPlayer_) {
        hasToldNoPlayer_ = true;
        environment_.tellNoPlayer(target);
    }
}

void MediaKeyForwardingService::ensureTargetIsReady(const std::string& applicationID, const CancellationToken& token,
                                                    MediaKeyTargetClient::Answer answer) {
    // A player that is already ready is answered for at once, with no settle delay; only a
    // launched one goes through polling.
    environment_.targets.isReady(
        applicationID, weakFactory_.bind([applicationID, token, answer](MediaKeyForwardingService& self, bool ready) {
            if (ready) {
                answer(true);
                return;
            }
            self.environment_.targets.launch(
                applicationID,
                self.weakFactory_.bind([applicationID, token, answer](MediaKeyForwardingService& self, bool launched) {
                    // The launch may finish after a stop, so the token is checked again before
                    // polling begins.
                    if (!launched || token.isCancelled()) {
                        answer(false);
                        return;
                    }
                    self.pollUntilReady(applicationID, token, launchPollCount, answer);
                }));
        }));
}

// Checks every quarter second; a player that came up gets a moment more to take
// commands. After the last wait one more check answers.
void MediaKeyForwardingService::pollUntilReady(const std::string& applicationID, const CancellationToken& token,
                                               int checksLeft, MediaKeyTargetClient::Answer answer) {
    if (token.isCancelled()) {
        answer(false);
        return;
    }
    // Counting down from 20, this is reached after 20 failed checks. The twenty-first follows
    // without another wait, and its answer is passed on directly, without the settle delay.
    if (checksLeft == 0) {
        environment_.targets.isReady(applicationID, std::move(answer));
        return;
    }
    (void)environment_.main.postAfter(launchPollInterval, weakFactory_.bind([applicationID, token, checksLeft,
                                                                             answer](MediaKeyForwardingService& self) {
        self.environment_.targets.isReady(applicationID,
                                          self.weakFactory_.bind([applicationID, token, checksLeft,
                                                                  answer](MediaKeyForwardingService& self, bool ready) {
                                              if (!ready) {
                                                  self.pollUntilReady(applicationID, token, checksLeft - 1, answer);
                                                  return;
                                              }
                                              (void)self.environment_.main.postAfter(
                                                  launchSettleDelay, [token, answer] { answer(!token.isCancelled()); });
                                          }));
    }));
}

// Holds the service weakly: once it is gone, applying preferences does nothing and the status
// functions still answer available.
MediaKeyForwardingRuntimeClient
MediaKeyForwardingService::runtimeClient(WeakReference<MediaKeyForwardingService> service,
                                         std::function<void()> openAccessibilitySettings) {
    return {
        .apply =
            [service](const MediaKeyForwardingPreferences& preferences) {
                if (auto* running = service.get()) {
                    running->apply(preferences);
                }
            },
        .accessibilityStatus = [] { return MediaKeyForwardingAccessibilityStatus::available; },
        .requestAccessibilityPermission =
            [service] {
                if (auto* running = service.get()) {
                    // Reapplying the current preferences gives a tap that failed to start another
                    // try; one already running is left alone.
                    running->apply(running->preferences());
                }
                return MediaKeyForwardingAccessibilityStatus::available;
            },
        .openAccessibilitySettings = std::move(openAccessibilitySettings),
    };
}

} // namespace kestrovane
