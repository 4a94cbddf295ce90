#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <QColor>

namespace kestrovane {

QVariantMap nowPlayingCardProperties(const MediaPlaybackSnapshot& playback) {
    QVariantMap properties{
        {QStringLiteral("title"), QString::fromStdString(playback.title)},
        {QStringLiteral("subtitle"), QString::fromStdString(NowPlayingSuggestionCard::subtitle(playback))},
        {QStringLiteral("isPlaying"), playback.isPlaying},
        {QStringLiteral("artworkKey"), QString::fromStdString(NowPlayingSuggestionCard::artworkKey(playback))},
        {QStringLiteral("artworkURL"), QString::fromStdString(playback.artworkURL.value_or(""))},
        // Spotify's placeholder is its broadcast mark, Music's a note.
        {QStringLiteral("placeholderSymbol"), playback.source == MediaPlaybackSource::spotify
                                                  ? QStringLiteral("dot.radiowaves.left.and.right")
                                                  : QStringLiteral("music.note")},
        {QStringLiteral("sourceTint"), qColor(NowPlayingSuggestionCard::sourceTint(playback.source))},
    };
    if (playback.outputDevice) {
        properties.insert(
            QStringLiteral("outputDevice"),
            QVariantMap{{QStringLiteral("name"), QString::fromStdString(playback.outputDevice->name)},
                        {QStringLiteral("symbol"),
                         QString::fromStdString(mediaOutputDeviceSymbol(playback.outputDevice->kind).badgeName())}});
    }
    return properties;
}

QString trackChangeDirectionName(std::optional<MediaPlaybackTrackChangeDirection> direction) {
    if (!direction) {
        return {};
    }
    return *direction == MediaPlaybackTrackChangeDirection::previous ? QStringLiteral("previous")
                                                                     : QStringLiteral("next");
}

} // namespace kestrovane
