#pragma once

#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <array>
#include <optional>
#include <string>

namespace kestrovane {

// The playing indicator's geometry and motion: four thin bars that pulse out of
// step, and a short sideways nudge when the track changes.
namespace MediaPlaybackVisualizer {

inline constexpr int barCount = 4;
inline constexpr double barWidth = 2;
inline constexpr double maxHeight = 13;
inline constexpr double barPitch = 4; // between neighbouring bar centres
inline constexpr double width = 16;
inline constexpr double height = 18;

// Bars run from white at the top to the tint, with a soft glow of the tint.
inline constexpr double gradientWhiteAlpha = 0.88;
inline constexpr double gradientTintAlpha = 0.94;
inline constexpr double shadowTintAlpha = 0.34;

// The centre of bar `index` in a view `boundsWidth` points wide: the bars are
// centred as a group.
[[nodiscard]] double barCenterX(double boundsWidth, int index);

// One key frame of a bar's vertical scale, pulsing back and forth forever.
struct LevelKeyFrame {
    double time; // fraction of the cycle
    double scale;
};
// The lowest scale keeps a 4-point stub of the 13-point bar.
inline constexpr std::array<LevelKeyFrame, 5> levelKeyFrames = {{
    {0, 4.0 / 13},
    {0.22, 0.88},
    {0.48, 0.46},
    {0.76, 1.0},
    {1, 4.0 / 13},
}};
// Each bar runs a little slower and starts a little later than the one before.
[[nodiscard]] double levelDurationSeconds(int index);
[[nodiscard]] double levelBeginOffsetSeconds(int index);

// The nudge played when the track changes.
struct TrackChangeNudge {
    double translationFromX = 0; // −3 for previous, +3 for next, 0 without a direction
    static constexpr double scaleFrom = 0.82;
    static constexpr std::array<double, 3> opacityValues = {1, 0.45, 1};
    static constexpr std::array<double, 3> opacityKeyTimes = {0, 0.28, 1};
    static constexpr double durationSeconds = 0.58;
    // Cubic timing curve control points (x1, y1, x2, y2).
    static constexpr std::array<double, 4> timingControlPoints = {0.16, 1.0, 0.3, 1.0};

    bool operator==(const TrackChangeNudge&) const = default;
};

// Remembers the playback shown, to tell a change of track from the first id a view
// receives or an unchanged one.
class TrackChangeTracker {
public:
    // The nudge to play for this update, if any.
    [[nodiscard]] std::optional<TrackChangeNudge> update(const std::string& playbackID,
                                                         std::optional<MediaPlaybackTrackChangeDirection> direction);

private:
    std::string currentPlaybackID_;
};

} // namespace MediaPlaybackVisualizer

} // namespace kestrovane
