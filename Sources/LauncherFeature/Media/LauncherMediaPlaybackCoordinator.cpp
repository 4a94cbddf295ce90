/*
 * Keeps the launcher's copy of the playback state, turns a reading into palette rows and brings
 * the player to the front. State flows one way: the model calls `apply`, which stores the reading
 * and hands it to the observer. `actionResults` instead works from the snapshot it is given plus
 * the model's current device list. Opening a player may finish later, so it is tracked by a task
 * whose token silences a replaced or stopped request and whose id shows which request the task
 * belongs to.
 */
#include "LauncherFeature/Media/LauncherMediaPlaybackCoordinator.hpp"

#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"

namespace kestrovane {

// The two arguments may be evaluated in either order; that is harmless because they move different
// members of `dependencies`.
LauncherMediaPlaybackCoordinator::LauncherMediaPlaybackCoordinator(Dependencies dependencies)
    : LauncherMediaPlaybackCoordinator(std::make_unique<MediaPlaybackModel>(MediaPlaybackModel::Dependencies{
                                           .client = std::move(dependencies.playback),
                                           .main = dependencies.main,
                                           .clock = dependencies.clock,
                                           .configuration = MediaPlaybackConfiguration::make(
                                               dependencies.disappearanceGrace, maximumPendingControlOperations),
                                           .pollInterval = pollInterval,
                                       }),
                                       std::move(dependencies.player)) {}

LauncherMediaPlaybackCoordinator::LauncherMediaPlaybackCoordinator(std::unique_ptr<MediaPlaybackModel> model,
                                                                   MediaPlayerClient player)
    : model_(std::move(model)), player_(std::move(player)) {
    // Bound in the body, once `weak_`, the last member declared, has been initialised.
    model_->setOnStateChange(weak_.bind(&LauncherMediaPlaybackCoordinator::apply));
}

// The opening callback owns copies of the token and the status handler, so without this cancel it
// could still report after the coordinator is gone.
LauncherMediaPlaybackCoordinator::~LauncherMediaPlaybackCoordinator() {
    cancelOpenPlayerTask();
}

// The new observer is not called with the current reading; it hears from the next `apply`. It must
// be callable, since `apply` invokes it unchecked.
void LauncherMediaPlaybackCoordinator::setOnStateChange(StateObserver observer) {
    onStateChange_ = std::move(observer);
}

// Both members are stored before the observer runs, so an observer that reads the getters sees the
// new state. Equal states are passed on too.
void LauncherMediaPlaybackCoordinator::apply(const MediaPlaybackState& state) {
    playback_ = state.playback;
    trackChangeDirection_ = state.trackChangeDirection;
    onStateChange_(playback_, trackChangeDirection_);
}

void LauncherMediaPlaybackCoordinator::stop() {
    model_->stop();
    cancelOpenPlayerTask();
}

void LauncherMediaPlaybackCoordinator::cancelOpenPlayerTask() {
    if (openPlayerTask_) {
        // The callback holds its own copy of the token, so `reset` alone would not silence it. The
        // client is never given the token for its own use, so cancelling drops the report, not the
        // launch.
        openPlayerTask_->token.cancel();
        openPlayerTask_.reset();
    }
}

std::vector<MediaPlaybackActionResult>
LauncherMediaPlaybackCoordinator::actionResults(const MediaPlaybackSnapshot& playback) const {
    using Kind = MediaPlaybackActionKind;
    const std::string sourceName(name(playback.source));
    std::vector<MediaPlaybackActionResult> rows;
    rows.push_back({
        .kind = {Kind::OpenPlayer{}},
        .title = "Open " + sourceName,
        .subtitle = playback.title,
        .systemImage = "app.fill",
        .iconPath = player_.applicationPath(playback.source),
        .shortcut = "Return",
        .dismissesLauncher = true,
    });
    for (const auto& device : model_->availableOutputDevices()) {
        // A device without an identifier could never be selected.
        if (!device.id) {
            continue;
        }
        // With no output device in the snapshot, no row is current. With current id 7 and devices
        // 5 and 7, only the row for 7 is active.
        const bool isCurrent = playback.outputDevice && playback.outputDevice->id == *device.id;
        rows.push_back({
            .kind = {Kind::OutputDevice{*device.id}},
            .title = device.name,
            .subtitle = isCurrent ? "Current Output Device" : "Output Device",
            .systemImage = std::string(mediaOutputDeviceSymbol(device.kind).name),
            .isActive = isCurrent,
        });
    }
    // Title and symbol name what the press will do, not the present state: a playing track gives
    // "Pause".
    rows.push_back({
        .kind = {Kind::PlayPause{}},
        .title = playback.isPlaying ? "Pause" : "Play",
        .subtitle = sourceName,
        .systemImage = playback.isPlaying ? "pause.fill" : "play.fill",
        .shortcut = "Space",
    });
    rows.push_back({.kind = {Kind::Previous{}},
                    .title = "Previous Track",
                    .subtitle = sourceName,
                    .systemImage = "backward.fill",
                    .shortcut = "Cmd Left"});
    rows.push_back({.kind = {Kind::Next{}},
                    .title = "Next Track",
                    .subtitle = sourceName,
                    .systemImage = "forward.fill",
                    .shortcut = "Cmd Right"});
    // `SeekBackward` carries no amount, so the 10 in the title and symbol must agree with the seek
    // made when the row runs; the same holds for the forward row.
    rows.push_back({.kind = {Kind::SeekBackward{}},
                    .title = "Rewind 10 Seconds",
                    .subtitle = playback.title,
                    .systemImage = "gobackward.10",
                    .shortcut = "Left"});
    rows.push_back({.kind = {Kind::SeekForward{}},
                    .title = "Forward 10 Seconds",
                    .subtitle = playback.title,
                    .systemImage = "goforward.10",
                    .shortcut = "Right"});
    return rows;
}

void LauncherMediaPlaybackCoordinator::openPlayer(MediaPlaybackSource source, StatusHandler status) {
    const std::string sourceName(name(source));
    if (player_.activate(source)) {
        status("Opened " + sourceName, true);
        return;
    }
    cancelOpenPlayerTask();
    const auto id = ++lastOpenPlayerTaskID_;
    // Stored before `open` is called, so that a callback running at once still finds its task to
    // clear.
    const auto& task = openPlayerTask_.emplace(OpenPlayerTask{.id = id, .token = CancellationToken()});
    player_.open(source, [weak = weak_.reference(), token = task.token, id, sourceName,
                          status = std::move(status)](std::optional<std::string> failure) {
        if (token.isCancelled()) {
            return;
        }
        // The handler runs before the weak reference is read, because it may itself start another
        // opening. If request 1's handler starts request 2, the stored id is 2 and the check below
        // leaves that task in place.
        status(failure.value_or("Opened " + sourceName), !failure);
        // A newer request's task is left alone.
        if (auto* self = weak.get(); self && self->openPlayerTask_ && self->openPlayerTask_->id == id) {
            self->openPlayerTask_.reset();
        }
    });
}

} // namespace kestrovane
