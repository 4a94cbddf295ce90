/*
 * Holds the value types that carry a playback reading into QML, with the functions that fill them.
 * A card is a self-contained copy made of Qt types, with its output device nested inside, so a
 * view can keep it after the reading is gone. Optional parts of the reading become an empty string
 * or a false flag here.
 */
#pragma once

#include "MediaFeature/MediaPlaybackTrackChangeDirection.hpp"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrovane {

// Only passed by reference below, so its name is enough for this header; the function's source
// includes the definition.
struct MediaPlaybackSnapshot;

// The device a reading plays on: its name and badge symbol.
struct MediaOutputDeviceValue {
    Q_GADGET
    QML_VALUE_TYPE(mediaOutputDeviceValue)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString name{};
    QString symbol{};

    friend bool operator==(const MediaOutputDeviceValue&, const MediaOutputDeviceValue&) = default;
};

// What the now-playing views draw of a reading.
struct NowPlayingCardValue {
    Q_GADGET
    QML_VALUE_TYPE(nowPlayingCardValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying)
    Q_PROPERTY(QString artworkKey MEMBER artworkKey)
    Q_PROPERTY(QString artworkURL MEMBER artworkURL)
    Q_PROPERTY(QString placeholderSymbol MEMBER placeholderSymbol)
    Q_PROPERTY(QColor sourceTint MEMBER sourceTint)
    Q_PROPERTY(bool hasOutputDevice MEMBER hasOutputDevice)
    Q_PROPERTY(kestrovane::MediaOutputDeviceValue outputDevice MEMBER outputDevice)

public:
    QString title{};
    QString subtitle{};
    bool isPlaying = false;
    QString artworkKey{};
    // Empty when the reading has no artwork address.
    QString artworkURL{};
    QString placeholderSymbol{};
    QColor sourceTint = Qt::white;
    // Tells whether `outputDevice` was filled; while false, that member holds empty strings.
    bool hasOutputDevice = false;
    MediaOutputDeviceValue outputDevice{};

    // Every member takes part, the nested device included, so a change of `isPlaying` alone makes
    // two cards unequal.
    friend bool operator==(const NowPlayingCardValue&, const NowPlayingCardValue&) = default;
};

[[nodiscard]] NowPlayingCardValue nowPlayingCardProperties(const MediaPlaybackSnapshot& playback);

// The visualizer's `trackChangeDirection`: "previous", "next", or empty without one.
[[nodiscard]] QString trackChangeDirectionName(std::optional<MediaPlaybackTrackChangeDirection> direction);

} // namespace kestrovane
