/*
 * Links the palette's now-playing row to the playback coordinator. handleState() stores each
 * reported snapshot, and the row's actions, its opening and its commands work from that stored
 * snapshot, giving nothing or false while there is none. Outcomes go out as events through
 * onEvent_, either as a status text or as a failure. interaction() wraps all of this in callbacks
 * for the launcher.
 */
#include "LauncherFeature/Media/LauncherMediaInteractionCoordinator.hpp"

#include "LauncherFeature/Media/LauncherMediaActionID.hpp"
#include "LauncherFeature/Media/LauncherMediaActionMapper.hpp"

namespace kestrovane {

namespace {

using MediaEvent = LauncherMediaInteractionEvent;

} // namespace

// Takes ownership of the playback coordinator, which must not be null because it is used at once.
LauncherMediaInteractionCoordinator::LauncherMediaInteractionCoordinator(
    std::unique_ptr<LauncherMediaPlaybackCoordinator> playbackCoordinator, Schedule schedule)
    : playbackCoordinator_(std::move(playbackCoordinator)), schedule_(std::move(schedule)) {
    playbackCoordinator_->setOnStateChange(weak_.bind(&LauncherMediaInteractionCoordinator::handleState));
}

void LauncherMediaInteractionCoordinator::setOnEvent(EventHandler handler) {
    setAndNotify(onEvent_, std::move(handler), [this] { changed.emit(Field::onEvent); });
}

// Both fields are stored before the event goes out, so a handler that asks back for the actions
// gets them for the new state.
void LauncherMediaInteractionCoordinator::handleState(const std::optional<MediaPlaybackSnapshot>& playback,
                                                      std::optional<MediaPlaybackTrackChangeDirection> direction) {
    setIfChanged(playback_, playback, [this] { changed.emit(Field::playback); });
    setIfChanged(trackChangeDirection_, direction, [this] { changed.emit(Field::trackChangeDirection); });
    // Every poll, changed or not.
    onEvent_(MediaEvent{MediaEvent::PlaybackChanged{.isAvailable = playback.has_value()}});
}

// The row is offered only on the bare palette: an open document, a command scope, an overlay or
// any typed query is enough to hide it.
bool LauncherMediaInteractionCoordinator::isSuggestionAvailable(const LauncherMediaSelectionContext& context) const {
    return playback_ && !context.hasPresentedDocument && !context.hasCommandScope && !context.hasTransientOverlay &&
           context.queryIsEmpty;
}

// Built anew from the stored snapshot on each call, in the order the playback coordinator gives.
std::vector<LauncherAction> LauncherMediaInteractionCoordinator::actions() const {
    if (!playback_) {
        return {};
    }
    std::vector<LauncherAction> actions;
    for (const auto& result : playbackCoordinator_->actionResults(*playback_)) {
        actions.push_back(LauncherMediaActionMapper::launcherAction(result));
    }
    return actions;
}

void LauncherMediaInteractionCoordinator::openPlayer(const std::function<void()>& dismiss) {
    if (!playback_) {
        return;
    }
    // Copied before dismiss runs, so the player that opens is the one shown at the time of the
    // call, whatever dismissing sets off.
    const auto source = playback_->source;
    if (dismiss) {
        dismiss();
    }
    scheduleOpening(source);
}

// Returns whether the action was handled here. False without a selected media row or a snapshot
// has no side effects, but false for an unknown id comes after CloseActions has been sent.
bool LauncherMediaInteractionCoordinator::perform(LauncherAction action, bool isMediaRowSelected,
                                                  const std::function<void()>& dismiss) {
    if (!isMediaRowSelected || !playback_) {
        return false;
    }
    // Before the id is looked at, so another row's action closes the palette too.
    onEvent_(MediaEvent{MediaEvent::CloseActions{}});
    // A copy, because the event handler or a command may lead to a new state while the branches
    // below still need the old title and source.
    const auto playback = *playback_;
    const auto& id = action.id;
    if (id == LauncherMediaActionID::openPlayer) {
        // When the launcher is to close, it is dismissed first and the opening handed to the
        // scheduler; otherwise the player is opened directly.
        if (action.dismissesLauncher) {
            if (dismiss) {
                dismiss();
            }
            scheduleOpening(playback.source);
        } else {
            openNow(playback.source);
        }
    } else if (id == LauncherMediaActionID::playPause) {
        perform(MediaPlaybackControl::playPause);
        // Chosen from the state before the command reaches the player.
        sendStatus((playback.isPlaying ? "Paused " : "Playing ") + playback.title);
    } else if (id == LauncherMediaActionID::previous) {
        perform(MediaPlaybackControl::previous);
        sendStatus("Previous track");
    } else if (id == LauncherMediaActionID::next) {
        perform(MediaPlaybackControl::next);
        sendStatus("Next track");
    } else if (id == LauncherMediaActionID::seekBackward) {
        // The sign gives the direction. The amount is repeated in the status text, so the two must
        // be changed together.
        seek(-10);
        sendStatus("Rewound 10 seconds");
    } else if (id == LauncherMediaActionID::seekForward) {
        seek(10);
        sendStatus("Forwarded 10 seconds");
    } else if (const auto deviceID = LauncherMediaActionID::outputDeviceID(id)) {
        // The status waits for the answer, unlike in the branches above, because its text depends
        // on whether the switch worked. The title is captured by value, since the action is gone
        // by the time the answer may come.
        playbackCoordinator_->selectOutputDevice(
            *deviceID, weak_.bind([title = action.title](LauncherMediaInteractionCoordinator& self, bool switched) {
                self.sendStatus(switched ? "Output: " + title : "Could not switch output");
            }));
    } else {
        return false;
    }
    return true;
}

// Binds the source now and leaves the moment of opening to the schedule function given to the
// constructor.
void LauncherMediaInteractionCoordinator::scheduleOpening(MediaPlaybackSource source) {
    schedule_(weak_.bind(&LauncherMediaInteractionCoordinator::openNow, source));
}

// The answer's text serves both outcomes: shown as the status when the player opened, and given as
// the reason in the failure event when it did not.
void LauncherMediaInteractionCoordinator::openNow(MediaPlaybackSource source) {
    playbackCoordinator_->openPlayer(
        source, weak_.bind([source](LauncherMediaInteractionCoordinator& self, const std::string& status, bool opened) {
            if (opened) {
                self.sendStatus(status);
            } else {
                // Told where the user looks: the panel may have hidden before the answer came.
                self.onEvent_(
                    MediaEvent{MediaEvent::Failed{.subject = "Open " + std::string(name(source)), .reason = status}});
            }
        }));
}

void LauncherMediaInteractionCoordinator::sendStatus(const std::string& text) {
    onEvent_(MediaEvent{MediaEvent::StatusChanged{.text = text}});
}

// The callbacks hold a plain pointer to this object, so the returned interaction must not be used
// after the coordinator is gone.
LauncherMediaInteraction LauncherMediaInteractionCoordinator::interaction() {
    return {
        .isSuggestionAvailable =
            [this](const LauncherMediaSelectionContext& context) { return isSuggestionAvailable(context); },
        .actions = [this] { return actions(); },
        .openPlayer = [this](const std::function<void()>& dismiss) { openPlayer(dismiss); },
        .perform =
            [this](const LauncherAction& action, bool isMediaRowSelected, const std::function<void()>& dismiss) {
                return perform(action, isMediaRowSelected, dismiss);
            },
        .playback = [this] { return playback_; },
        .trackChangeDirection = [this] { return trackChangeDirection_; },
        .observe =
            [this](std::function<void()> observer) {
                return changed.connect([observer = std::move(observer)](Field field) {
                    // A replaced event handler alters neither the playback nor the direction, so
                    // observers are not woken for it.
                    if (field != Field::onEvent) {
                        observer();
                    }
                });
            },
        .changeTrack =
            [this](MediaPlaybackTrackChangeDirection direction) {
                // Sends the same controls as the palette actions but without closing the actions
                // or setting a status. Any direction other than previous means next.
                perform(direction == MediaPlaybackTrackChangeDirection::previous ? MediaPlaybackControl::previous
                                                                                 : MediaPlaybackControl::next);
            },
        .seek = [this](double seconds) { seek(seconds); },
        .playPause = [this] { perform(MediaPlaybackControl::playPause); },
        .startPolling = [this] { startPolling(); },
        .stop = [this] { stop(); },
        .setOnEvent = [this](EventHandler handler) { setOnEvent(std::move(handler)); },
    };
}

} // namespace kestrovane
