#pragma once

#include "LauncherFeature/Media/MediaPlaybackVisualizer.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One step of a bar's pulse: the level it reaches and the fraction of the bar's level
// duration it takes.
struct MediaLevelStepValue {
    Q_GADGET
    QML_VALUE_TYPE(mediaLevelStepValue)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double fraction MEMBER fraction)

public:
    double scale = 0;
    double fraction = 0;

    friend bool operator==(const MediaLevelStepValue&, const MediaLevelStepValue&) = default;
};

// The playing indicator's geometry and motion for QML: where the bars stand, the
// steps of each bar's pulse, and a `nudge` when the playback id changes to another
// track (never for the first id, nor an unchanged one).
class MediaPlaybackVisualizerMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString playbackID READ playbackID WRITE setPlaybackID NOTIFY playbackChanged)
    // "previous", "next", or empty.
    Q_PROPERTY(
        QString trackChangeDirection READ trackChangeDirection WRITE setTrackChangeDirection NOTIFY playbackChanged)
    Q_PROPERTY(int barCount READ barCount CONSTANT)
    Q_PROPERTY(qreal barWidth READ barWidth CONSTANT)
    Q_PROPERTY(qreal maxHeight READ maxHeight CONSTANT)
    // One pulse there and back.
    Q_PROPERTY(QList<kestrovane::MediaLevelStepValue> levelSteps READ levelSteps CONSTANT)
    Q_PROPERTY(qreal gradientWhiteAlpha READ gradientWhiteAlpha CONSTANT)
    Q_PROPERTY(qreal gradientTintAlpha READ gradientTintAlpha CONSTANT)
    Q_PROPERTY(qreal shadowTintAlpha READ shadowTintAlpha CONSTANT)
    Q_PROPERTY(qreal nudgeScaleFrom READ nudgeScaleFrom CONSTANT)
    Q_PROPERTY(int nudgeDuration READ nudgeDuration CONSTANT)
    // The opacity's low point and the fraction of the nudge at which it is reached.
    Q_PROPERTY(qreal nudgeOpacityLow READ nudgeOpacityLow CONSTANT)
    Q_PROPERTY(qreal nudgeOpacityLowAt READ nudgeOpacityLowAt CONSTANT)
    // A cubic easing curve for QML's Easing.Bezier: x1, y1, x2, y2, 1, 1. A variant list,
    // as the easing's `bezierCurve` takes nothing else.
    Q_PROPERTY(QVariantList nudgeCurve READ nudgeCurve CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] QString playbackID() const { return playbackID_; }
    void setPlaybackID(const QString& playbackID);
    [[nodiscard]] QString trackChangeDirection() const { return trackChangeDirection_; }
    void setTrackChangeDirection(const QString& direction);

    [[nodiscard]] static int barCount() { return MediaPlaybackVisualizer::barCount; }
    [[nodiscard]] static qreal barWidth() { return MediaPlaybackVisualizer::barWidth; }
    [[nodiscard]] static qreal maxHeight() { return MediaPlaybackVisualizer::maxHeight; }
    [[nodiscard]] static QList<MediaLevelStepValue> levelSteps();
    [[nodiscard]] static qreal gradientWhiteAlpha() { return MediaPlaybackVisualizer::gradientWhiteAlpha; }
    [[nodiscard]] static qreal gradientTintAlpha() { return MediaPlaybackVisualizer::gradientTintAlpha; }
    [[nodiscard]] static qreal shadowTintAlpha() { return MediaPlaybackVisualizer::shadowTintAlpha; }
    [[nodiscard]] static qreal nudgeScaleFrom() { return MediaPlaybackVisualizer::TrackChangeNudge::scaleFrom; }
    [[nodiscard]] static int nudgeDuration();
    [[nodiscard]] static qreal nudgeOpacityLow() { return MediaPlaybackVisualizer::TrackChangeNudge::opacityValues[1]; }
    [[nodiscard]] static qreal nudgeOpacityLowAt() {
        return MediaPlaybackVisualizer::TrackChangeNudge::opacityKeyTimes[1];
    }
    [[nodiscard]] static QVariantList nudgeCurve();

    // The centre of bar `index` in a view `width` points wide.
    Q_INVOKABLE static qreal barCenterX(qreal width, int index);
    // Milliseconds.
    Q_INVOKABLE static int levelDuration(int index);
    Q_INVOKABLE static int levelBeginOffset(int index);

Q_SIGNALS:
    void playbackChanged();
    void nudge(qreal translationFromX);

private:
    void scheduleUpdate();
    void update();

    QString playbackID_{};
    QString trackChangeDirection_{};
    bool updateScheduled_ = false;
    MediaPlaybackVisualizer::TrackChangeTracker tracker_;
};

} // namespace kestrovane
