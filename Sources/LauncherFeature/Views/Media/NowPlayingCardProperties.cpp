/*
 * Turns a playback reading into the plain Qt values the now-playing views draw, and a track change
 * direction into the word QML reads. Title, playing state, artwork address and output device are
 * taken from the reading itself, while subtitle, artwork key and source tint come from
 * NowPlayingSuggestionCard. Both functions work from their argument alone and keep nothing between
 * calls.
 */
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

namespace kestrovane {

NowPlayingCardValue nowPlayingCardProperties(const MediaPlaybackSnapshot& playback) {
    NowPlayingCardValue card{
        .title = QString::fromStdString(playback.title),
        .subtitle = QString::fromStdString(NowPlayingSuggestionCard::subtitle(playback)),
        .isPlaying = playback.isPlaying,
        .artworkKey = QString::fromStdString(NowPlayingSuggestionCard::artworkKey(playback)),
        .artworkURL = QString::fromStdString(playback.artworkURL.value_or("")),
        // Spotify's placeholder is its broadcast mark, Music's a note.
        .placeholderSymbol = playback.source == MediaPlaybackSource::spotify
                                 ? QStringLiteral("dot.radiowaves.left.and.right")
                                 : QStringLiteral("music.note"),
        .sourceTint = qColor(NowPlayingSuggestionCard::sourceTint(playback.source)),
    };
    // Without a device the card keeps its defaults, so `hasOutputDevice` is false and the device's
    // name and symbol are empty.
    if (playback.outputDevice) {
        card.hasOutputDevice = true;
        card.outputDevice = {
            .name = QString::fromStdString(playback.outputDevice->name),
            .symbol = QString::fromStdString(mediaOutputDeviceSymbol(playback.outputDevice->kind).badgeName())};
    }
    return card;
}

// Tells three cases apart: no direction gives an empty string, `previous` gives "previous", and
// whatever else is set reads as "next".
QString trackChangeDirectionName(std::optional<MediaPlaybackTrackChangeDirection> direction) {
    if (!direction) {
        return {};
    }
    return *direction == MediaPlaybackTrackChangeDirection::previous ? QStringLiteral("previous")
                                                                     : QStringLiteral("next");
}

} // namespace kestrovane
