/*
 * Turns the visualizer's constants into values QML animations take, and changes of the playback id
 * into nudges. A new id does not nudge at once: it queues one update, which passes the id and the
 * direction to the tracker and signals only if the tracker returns a nudge.
 */
#include "LauncherFeature/Views/Media/MediaPlaybackVisualizerMotion.hpp"

#include <cmath>

namespace kestrovane {
namespace {

namespace Visualizer = MediaPlaybackVisualizer;

// Rounds to the nearest whole millisecond: 0.0625 seconds is 62.5 and becomes 63.
int milliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000));
}

} // namespace

void MediaPlaybackVisualizerMotion::setPlaybackID(const QString& playbackID) {
    if (playbackID_ != playbackID) {
        playbackID_ = playbackID;
        Q_EMIT playbackChanged();
        scheduleUpdate();
    }
}

// A new direction alone queues no update; it is read when the id next changes or by an update
// already queued.
void MediaPlaybackVisualizerMotion::setTrackChangeDirection(const QString& direction) {
    if (trackChangeDirection_ != direction) {
        trackChangeDirection_ = direction;
        Q_EMIT playbackChanged();
    }
}

// The id and the direction arrive as two bindings; the nudge reads both once they have.
void MediaPlaybackVisualizerMotion::scheduleUpdate() {
    // Several id changes before the queued call runs end in one update, which sees only the last
    // id.
    if (!updateScheduled_) {
        updateScheduled_ = true;
        QMetaObject::invokeMethod(this, &MediaPlaybackVisualizerMotion::update, Qt::QueuedConnection);
    }
}

void MediaPlaybackVisualizerMotion::update() {
    // Cleared first, so that an id changed by a handler of `nudge` queues another update.
    updateScheduled_ = false;
    // Stays unset for an empty or unknown direction; the tracker is still told of the id.
    std::optional<MediaPlaybackTrackChangeDirection> direction;
    if (trackChangeDirection_ == QLatin1String("previous")) {
        direction = MediaPlaybackTrackChangeDirection::previous;
    } else if (trackChangeDirection_ == QLatin1String("next")) {
        direction = MediaPlaybackTrackChangeDirection::next;
    }
    if (const auto nudge = tracker_.update(playbackID_.toStdString(), direction)) {
        Q_EMIT this->nudge(nudge->translationFromX);
    }
}

// The first key frame is where the pulse starts, so it gives no step of its own on the way out.
// Key frames at times 0, 0.4 and 1 with scales 0.3, 1 and 0.5, for example, would give the steps
// (1, 0.4), (0.5, 0.6), (1, 0.6), (0.3, 0.4) as scale and fraction.
QList<MediaLevelStepValue> MediaPlaybackVisualizerMotion::levelSteps() {
    // Forward through the key frames, then back: the pulse reverses itself.
    const auto& frames = Visualizer::levelKeyFrames;
    QList<MediaLevelStepValue> steps;
    const auto step = [&steps](double scale, double fraction) { steps.append({.scale = scale, .fraction = fraction}); };
    for (std::size_t index = 1; index < frames.size(); ++index) {
        step(frames[index].scale, frames[index].time - frames[index - 1].time);
    }
    for (std::size_t index = frames.size() - 1; index > 0; --index) {
        // Going back, a step ends at the earlier frame's scale but takes the same time as it did
        // forward.
        step(frames[index - 1].scale, frames[index].time - frames[index - 1].time);
    }
    return steps;
}

int MediaPlaybackVisualizerMotion::nudgeDuration() {
    return milliseconds(Visualizer::TrackChangeNudge::durationSeconds);
}

QVariantList MediaPlaybackVisualizerMotion::nudgeCurve() {
    QVariantList curve;
    for (const double value : Visualizer::TrackChangeNudge::timingControlPoints) {
        curve.append(value);
    }
    // The control points leave out the curve's end, which a Bezier segment in QML must state.
    curve.append(1.0);
    curve.append(1.0);
    return curve;
}

qreal MediaPlaybackVisualizerMotion::barCenterX(qreal width, int index) {
    return Visualizer::barCenterX(width, index);
}

int MediaPlaybackVisualizerMotion::levelDuration(int index) {
    return milliseconds(Visualizer::levelDurationSeconds(index));
}

int MediaPlaybackVisualizerMotion::levelBeginOffset(int index) {
    return milliseconds(Visualizer::levelBeginOffsetSeconds(index));
}

} // namespace kestrovane
