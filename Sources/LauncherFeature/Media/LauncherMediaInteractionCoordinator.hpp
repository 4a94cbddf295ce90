#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"
#include "LauncherFeature/Media/LauncherMediaPlaybackCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherMediaSelectionContext.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrovane {

// What the rest of the launcher sees of media control: the reading to show, when
// the now-playing suggestion may lead, its palette actions, and what running them
// does, reported as events (a status text, closing the palette, availability).
// Main thread only.
class LauncherMediaInteractionCoordinator {
public:
    using Schedule = std::function<void(std::function<void()> work)>;
    using EventHandler = std::function<void(const LauncherMediaInteractionEvent&)>;

    enum class Field { playback, trackChangeDirection, onEvent };

    // `schedule` runs work in a later turn of the main thread.
    LauncherMediaInteractionCoordinator(std::unique_ptr<LauncherMediaPlaybackCoordinator> playbackCoordinator,
                                        Schedule schedule);
    LauncherMediaInteractionCoordinator(const LauncherMediaInteractionCoordinator&) = delete;
    LauncherMediaInteractionCoordinator& operator=(const LauncherMediaInteractionCoordinator&) = delete;

    // Playback and direction notify only on a different value; a new handler always.
    Signal<Field> changed;

    [[nodiscard]] LauncherMediaPlaybackCoordinator& playbackCoordinator() { return *playbackCoordinator_; }
    [[nodiscard]] const std::optional<MediaPlaybackSnapshot>& playback() const { return playback_; }
    [[nodiscard]] std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection() const {
        return trackChangeDirection_;
    }
    void setOnEvent(EventHandler handler);

    [[nodiscard]] bool isSuggestionAvailable(const LauncherMediaSelectionContext& context) const;
    [[nodiscard]] std::vector<LauncherAction> actions() const;
    // The suggestion's own action: runs `dismiss`, then opens the player in a later turn.
    void openPlayer(const std::function<void()>& dismiss);
    // True when `action` was a media action taken here; the launcher runs it otherwise.
    // Takes a copy: the palette it came from closes first.
    bool perform(LauncherAction action, bool isMediaRowSelected, const std::function<void()>& dismiss);

    void perform(MediaPlaybackControl control) { playbackCoordinator_->perform(control); }
    void seek(double seconds) { playbackCoordinator_->seek(seconds); }
    void seekTo(double position) { playbackCoordinator_->seekTo(position); }
    void startPolling() { playbackCoordinator_->startPolling(); }
    void stop() { playbackCoordinator_->stop(); }
    void refresh(OnceCallable<void()> completion = [] {}) { playbackCoordinator_->refresh(std::move(completion)); }

    // The launcher's handle on this coordinator, which must outlive every copy.
    [[nodiscard]] LauncherMediaInteraction interaction();

private:
    void handleState(const std::optional<MediaPlaybackSnapshot>& playback,
                     std::optional<MediaPlaybackTrackChangeDirection> direction);
    void scheduleOpening(MediaPlaybackSource source);
    void openNow(MediaPlaybackSource source);
    void sendStatus(const std::string& text);

    std::unique_ptr<LauncherMediaPlaybackCoordinator> playbackCoordinator_;
    Schedule schedule_;
    std::optional<MediaPlaybackSnapshot> playback_;
    std::optional<MediaPlaybackTrackChangeDirection> trackChangeDirection_;
    EventHandler onEvent_ = [](const LauncherMediaInteractionEvent&) {};
    WeakReferenceFactory<LauncherMediaInteractionCoordinator> weak_{*this};
};

} // namespace kestrovane
