/*
 * Times the separate steps that turn a player's reading into a drawn card: parsing the reply,
 * looking up output devices, finding the artwork, decoding the cover with its tint, and building
 * the card's properties. The benchmarks share no state, and each prepares its input before its
 * loop so that only the step itself is measured. Literals and small lambdas take the place of
 * players and the audio server. The artwork benchmark alone writes files, in a folder that it
 * removes at the end.
 */
#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"
#include "MediaFeature/AudioSinkTable.hpp"
#include "MediaFeature/MediaPlaybackReply.hpp"
#include "Platform/Media/MusicArtworkCache.hpp"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

using namespace kestrovane;

// Every poll parses the player's reply: once a player's reading every two seconds.
void BM_ParseNowPlayingReply(benchmark::State& state) {
    // The input comes from the reply type's own text function, so it follows the format that parse
    // expects if that format changes.
    const auto reply = MediaPlaybackReply::text({.state = "playing",
                                                 .title = "Intro",
                                                 .artist = "The xx",
                                                 .album = "xx",
                                                 .duration = "127960",
                                                 .position = "42",
                                                 .artwork = "https://i.scdn.co/image/ab67616d0000b273"});
    const auto device = MediaPlaybackOutputDevice::make(73, "Speakers", MediaPlaybackOutputDeviceKind::speaker);
    // A fixed time is passed in, so reading a clock is not part of the measurement.
    const WallTime now{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(MediaPlaybackReply::parse(reply, MediaPlaybackSource::spotify, device, now));
    }
}
BENCHMARK(BM_ParseNowPlayingReply);

// Descriptions count down while indexes count up: with 12 sinks, index 0 is "Speaker 12" and index
// 11 is "Speaker 1", so the two orders are opposite. The default is sink-3, so count must be at
// least 4 for it to be in the table.
std::shared_ptr<AudioSinkTable> sinkTable(int count) {
    std::vector<AudioSink> sinks;
    for (int index = 0; index < count; ++index) {
        sinks.push_back({.index = static_cast<std::uint32_t>(index),
                         .name = "alsa_output.sink-" + std::to_string(index),
                         .description = "Speaker " + std::to_string(count - index),
                         .metadata = {"Vendor", "Product", "speaker", "usb"}});
    }
    auto table = std::make_shared<AudioSinkTable>();
    table->replace(std::move(sinks), "alsa_output.sink-3");
    return table;
}

// Each reading stamps the current output into the snapshot, with no round trip to the server.
void BM_CurrentOutputDevice(benchmark::State& state) {
    const auto client = AudioSinkTable::client(sinkTable(12), [](const std::string&) { return true; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.current());
    }
}
BENCHMARK(BM_CurrentOutputDevice);

// The action palette lists the outputs on the main thread while it builds its rows.
void BM_AvailableOutputDevices(benchmark::State& state) {
    const auto client =
        AudioSinkTable::client(sinkTable(static_cast<int>(state.range(0))), [](const std::string&) { return true; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.available());
    }
}
BENCHMARK(BM_AvailableOutputDevices)->Arg(4)->Arg(24);

// A remembered Music artwork answers a poll after one existence check.
void BM_RememberedMusicArtwork(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from sharing, and later deleting,
    // one folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("kestrovane-media-benchmark-" + std::to_string(::getpid()));
    SystemClock clock;
    MusicArtworkCache cache(
        folder, clock, [](const std::filesystem::path&) { return true; },
        [] { return std::string("00000000-0000-0000-0000-000000000000"); });
    const MediaPlaybackSnapshot track{.title = "Song", .artist = "Band", .album = "Album", .duration = 215};
    // The export writes three bytes of text, not a real image. That is enough here because this
    // benchmark decodes nothing.
    const MusicArtworkCache::Export write = [](const MediaPlaybackSnapshot&, const std::filesystem::path& file) {
        std::FILE* out = std::fopen(file.c_str(), "w");
        std::fputs("png", out);
        std::fclose(out);
        return std::string("ok");
    };
    // This untimed call stores the artwork, so the timed calls ask for a track the cache has
    // already met. On failure there is no early return: after SkipWithError the loop below runs no
    // iterations, and the folder is still removed.
    if (!cache.artworkURL(track, write)) {
        state.SkipWithError("the artwork was not stored");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.artworkURL(track, write));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RememberedMusicArtwork);

// A 640-pixel JPEG cover, as players serve them.
std::vector<std::uint8_t> coverBytes() {
    QImage cover(640, 640, QImage::Format_RGB32);
    // A fixed seed gives the same colours, and so the same JPEG, on every run, which keeps timings
    // comparable.
    std::mt19937 random(7);
    QPainter painter(&cover);
    // A new QImage has undefined pixels, so the bands must cover all of it: 64 bands of 10 rows
    // make exactly 640. The mask keeps the low 24 bits, eight for each of red, green and blue.
    for (int band = 0; band < 64; ++band) {
        painter.fillRect(0, band * 10, 640, 10, QColor::fromRgb(random() & 0xffffff));
    }
    // Ends the drawing before the image is saved, so the encoder sees finished pixels.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "JPG", 90);
    return {bytes.begin(), bytes.end()};
}

// Once a track: the cover decoded at the size the card draws and its tint taken, off the main thread.
void BM_DecodeArtworkAndTint(benchmark::State& state) {
    const auto bytes = coverBytes();
    for (auto _ : state) {
        auto image = BoundedImageReader(bytes).readFitting(256);
        if (!image) {
            state.SkipWithError("the cover does not decode");
            break;
        }
        // The conversion fixes the byte order as red, green, blue, alpha, whatever format the
        // decoder returned. At four bytes a pixel the rows need no padding, so a 256 x 256 result
        // spans 262,144 bytes. The span does not own them, so pixels has to stay alive through the
        // tint call.
        const QImage pixels = image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        benchmark::DoNotOptimize(NowPlayingSuggestionCard::visualizerTint(
            {pixels.width(), pixels.height(),
             std::span(pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes()))}));
    }
}
BENCHMARK(BM_DecodeArtworkAndTint);

// Every published reading becomes the card's properties on the main thread.
void BM_NowPlayingCardProperties(benchmark::State& state) {
    const MediaPlaybackSnapshot playback{
        .source = MediaPlaybackSource::spotify,
        .title = "Intro",
        .artist = "The xx",
        .album = "xx",
        .isPlaying = true,
        .duration = 128,
        .artworkURL = "https://i.scdn.co/image/ab67616d0000b273",
        .outputDevice = MediaPlaybackOutputDevice::make(73, "Speakers", MediaPlaybackOutputDeviceKind::homePod)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(nowPlayingCardProperties(playback));
    }
}
BENCHMARK(BM_NowPlayingCardProperties);

} // namespace
