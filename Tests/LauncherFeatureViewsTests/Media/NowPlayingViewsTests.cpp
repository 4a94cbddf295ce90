/*
 * Checks what the now-playing card shows: its texts and symbols, its artwork and the motion of its
 * bars. The artwork tests use a fake server that holds back its replies and executors that are
 * drained by hand, so a test can look at the state between a request and its result. A load goes
 * from setCard() to the server, then through the worker pool and the main executor back to the
 * artwork object, and settle() drives those stages in that order. The nudge test runs the real
 * event loop instead, while the card properties are plain conversions compared value by value.
 */
#include "../ViewsTestSupport.hpp"
#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"
#include "LauncherFeature/Media/MediaOutputDeviceSymbol.hpp"
#include "LauncherFeature/Views/Media/MediaArtworkImageProvider.hpp"
#include "LauncherFeature/Views/Media/MediaPlaybackVisualizerMotion.hpp"
#include "LauncherFeature/Views/Media/NowPlayingArtwork.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"
#include "Support/ManualExecutor.hpp"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <map>

using namespace kestrovane;

namespace {

using Kind = MediaPlaybackOutputDeviceKind;

MediaPlaybackSnapshot spotifyTrack() {
    return {.source = MediaPlaybackSource::spotify,
            .title = "Intro",
            .artist = "The xx",
            .album = "xx",
            .isPlaying = true,
            .duration = 128,
            .artworkURL = "https://i.example/intro.jpg",
            .outputDevice = MediaPlaybackOutputDevice::make(73, "Speakers", Kind::homePod)};
}

NowPlayingCardValue card(const std::string& key, const std::string& url) {
    return {.artworkKey = QString::fromStdString(key), .artworkURL = QString::fromStdString(url)};
}

// Encodes in memory, so the format comes from the argument and not from a file name; one test
// serves JPG bytes under an address ending in .png.
std::vector<std::uint8_t> encoded(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Artwork bytes the test hands out by address, when it chooses.
struct FakeArtworkServer {
    // Replies by address. An address without an entry is answered with nullopt, because the lookup
    // with [] creates an empty optional.
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> bytes;
    std::vector<std::string> asked;
    std::vector<OnceCallable<void()>> waiting;

    // The client captures this, so the server must stay in place and outlive whoever calls the
    // client. A request is recorded at once, but its bytes are looked up when the reply is given.
    // The CancellationToken is ignored: a cancelled load still gets its reply, and the receiver
    // has to drop it.
    MediaArtworkDataClient client() {
        return {.data = [this](const std::string& url, CancellationToken, MediaArtworkDataClient::DataCompletion done) {
            asked.push_back(url);
            waiting.push_back([this, url, done = std::move(done)]() mutable { done(bytes[url]); });
        }};
    }
    void answerAll() {
        // Taking the list out first keeps the loop valid if a reply leads to a new request; that
        // request then waits for the next call.
        auto answering = std::move(waiting);
        for (auto& answer : answering) {
            answer();
        }
    }
};

// Member order matters. Destruction runs in reverse, so the artwork goes first, then the engine,
// and only then the executors and the server that the provider was installed with. The clock
// stands before main, which is built on it.
class NowPlayingArtworkTests : public ::testing::Test {
protected:
    NowPlayingArtworkTests() {
        provider = &MediaArtworkImageProvider::install(engine, {server.client(), pool, main});
        // An object made in C++ has no QML context of its own. This gives it one, through which
        // qmlEngine() can find the engine that has the provider.
        QQmlEngine::setContextForObject(&artwork, engine.rootContext());
    }

    // Each stage can queue work for the next, so the order counts: running the pool before the
    // server has answered would leave the decoding pending.
    void settle() {
        server.answerAll();
        pool.runAll();
        main.runUntilIdle();
    }

    // Before the engine, which needs the application.
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication();
    FakeArtworkServer server;
    ManualWorkerPool pool;
    FakeClock clock;
    ManualExecutor main{clock};
    QQmlEngine engine;
    MediaArtworkImageProvider* provider = nullptr;
    NowPlayingArtwork artwork;
};

} // namespace

TEST(NowPlayingCardPropertiesTests, TheCardReadsItsTextsSymbolsAndKeyFromTheReading) {
    const auto spotify = nowPlayingCardProperties(spotifyTrack());
    EXPECT_EQ(spotify.title, "Intro");
    EXPECT_EQ(spotify.subtitle, "The xx - xx");
    EXPECT_TRUE(spotify.isPlaying);
    // The key joins source, title, artist, album and address with the separator \x1f. A hex escape
    // takes every hex digit that follows, so a part starting with a digit or a to f would need the
    // literal split after \x1f.
    EXPECT_EQ(spotify.artworkKey, "Spotify\x1fIntro\x1fThe xx\x1fxx\x1fhttps://i.example/intro.jpg");
    EXPECT_EQ(spotify.artworkURL, "https://i.example/intro.jpg");
    EXPECT_EQ(spotify.placeholderSymbol, "dot.radiowaves.left.and.right");
    EXPECT_EQ(spotify.sourceTint, QColor::fromRgbF(0.18f, 0.84f, 0.42f));
    EXPECT_TRUE(spotify.hasOutputDevice);
    EXPECT_EQ(spotify.outputDevice.name, "Speakers");
    EXPECT_EQ(spotify.outputDevice.symbol, "homepod.fill");

    auto paused = spotifyTrack();
    paused.source = MediaPlaybackSource::music;
    paused.isPlaying = false;
    paused.artworkURL.reset();
    paused.outputDevice.reset();
    const auto music = nowPlayingCardProperties(paused);
    EXPECT_FALSE(music.isPlaying);
    EXPECT_EQ(music.artworkURL, "");
    EXPECT_EQ(music.placeholderSymbol, "music.note");
    EXPECT_EQ(music.sourceTint, QColor::fromRgbF(1.0f, 0.3f, 0.45f));
    EXPECT_FALSE(music.hasOutputDevice);

    EXPECT_EQ(trackChangeDirectionName(std::nullopt), "");
    EXPECT_EQ(trackChangeDirectionName(MediaPlaybackTrackChangeDirection::previous), "previous");
    EXPECT_EQ(trackChangeDirectionName(MediaPlaybackTrackChangeDirection::next), "next");
}

TEST(NowPlayingCardPropertiesTests, EverySymbolTheMediaViewsDrawShipsWithTheProgram) {
    ViewsTestSupport::viewsTestApplication();
    std::vector<std::string> names = {"dot.radiowaves.left.and.right", "music.note"};
    // Steps through the enumerators as integers, which needs them to be contiguous. A kind added
    // before airPodsMax or after speaker is not covered until these bounds change.
    for (auto kind = Kind::airPodsMax; kind <= Kind::speaker; kind = static_cast<Kind>(static_cast<int>(kind) + 1)) {
        names.emplace_back(mediaOutputDeviceSymbol(kind).name); // the palette's device rows
        names.push_back(mediaOutputDeviceSymbol(kind).badgeName());
    }
    for (const auto& name : names) {
        EXPECT_TRUE(SymbolProvider::contains(name)) << name;
    }
}

TEST_F(NowPlayingArtworkTests, ArtworkLoadsThroughTheProviderAsASquareWithItsTint) {
    // The picture is 40 by 20, so the 20 by 20 result below shows that the shorter side sets the
    // square.
    server.bytes["https://i.example/a.png"] = encoded(filled(40, 20, QColor(200, 30, 40)));
    artwork.setCard(card("key-a", "https://i.example/a.png"));
    // The request is made inside setCard() itself; no executor has run yet.
    EXPECT_EQ(server.asked, std::vector<std::string>{"https://i.example/a.png"});
    EXPECT_FALSE(artwork.hasImage()); // until the bytes arrive and are decoded

    settle();
    ASSERT_TRUE(artwork.hasImage());
    EXPECT_EQ(artwork.transitionID(), "key-a");
    ASSERT_TRUE(artwork.hasTint());
    // Compares channels instead of an exact tint: the picture has red 200 against green 30, so red
    // must still lead.
    EXPECT_GT(artwork.tint().redF(), artwork.tint().greenF());
    const QUrl address(artwork.image());
    EXPECT_EQ(address.scheme(), "image");
    EXPECT_EQ(address.host(), MediaArtworkImageProvider::providerId);
    QSize size;
    // The URL path begins with a slash that is not part of the id, and mid(1) removes it.
    const QImage shown = provider->requestImage(address.path().mid(1), &size, QSize());
    EXPECT_EQ(size, QSize(20, 20));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(200, 30, 40));

    // The same artwork key again loads nothing.
    artwork.setCard(card("key-a", "https://i.example/a.png"));
    EXPECT_EQ(server.asked.size(), 1U);
}

TEST_F(NowPlayingArtworkTests, WhatIsNoArtworkShowsThePlaceholder) {
    struct Case {
        const char* name;
        std::string url;
        std::optional<std::vector<std::uint8_t>> bytes;
        bool asksTheClient;
    };
    const Case cases[] = {
        {"no address", "", std::nullopt, false},
        {"no bytes", "https://i.example/missing.png", std::nullopt, true},
        {"bytes that are no image", "https://i.example/text.png", std::vector<std::uint8_t>{'h', 'i'}, true},
    };
    int number = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Loaded artwork first, which the failed load then takes away.
        const auto loaded = "https://i.example/" + std::to_string(++number) + ".png";
        // Each round uses a fresh key and address, because a repeated key loads nothing.
        server.bytes[loaded] = encoded(filled(8, 8, Qt::blue));
        artwork.setCard(card("loaded-" + std::to_string(number), loaded));
        settle();
        ASSERT_TRUE(artwork.hasImage());

        // Forgets the request for the loaded artwork, so the count below covers the failing card
        // alone.
        server.asked.clear();
        server.bytes[test.url] = test.bytes;
        artwork.setCard(card(std::string("key-") + test.name, test.url));
        settle();
        EXPECT_EQ(server.asked.size(), test.asksTheClient ? 1U : 0U);
        EXPECT_FALSE(artwork.hasImage());
        EXPECT_FALSE(artwork.hasTint());
        EXPECT_EQ(artwork.transitionID(), "now-playing-artwork-placeholder");
    }
}

TEST_F(NowPlayingArtworkTests, ANewKeyCancelsTheLoadInFlightAndThePreviousArtworkStaysMeanwhile) {
    server.bytes["https://i.example/1.png"] = encoded(filled(8, 8, Qt::red));
    server.bytes["https://i.example/2.png"] = encoded(filled(8, 8, Qt::green), "JPG");
    server.bytes["https://i.example/3.png"] = encoded(filled(8, 8, Qt::blue));
    artwork.setCard(card("one", "https://i.example/1.png"));
    settle();
    const QString first = artwork.image();

    // Connected after the first load has settled, so that load is not counted.
    int changes = 0;
    QObject::connect(&artwork, &NowPlayingArtwork::artworkChanged, [&changes] { ++changes; });
    artwork.setCard(card("two", "https://i.example/2.png"));
    // Both requests are now waiting and settle() answers both, so a single change proves that the
    // reply for "two" was dropped.
    artwork.setCard(card("three", "https://i.example/3.png"));
    EXPECT_EQ(artwork.image(), first);
    EXPECT_EQ(artwork.transitionID(), "one");
    settle();
    EXPECT_EQ(changes, 1); // only the newest load is applied
    EXPECT_EQ(artwork.transitionID(), "three");
    EXPECT_NE(artwork.image(), first);
}

TEST(MediaPlaybackVisualizerMotionTests, OnlyAChangeOfTrackNudgesWithTheDirectionThatCameWithIt) {
    ViewsTestSupport::viewsTestApplication();
    MediaPlaybackVisualizerMotion motion;
    std::vector<qreal> nudges;
    QObject::connect(&motion, &MediaPlaybackVisualizerMotion::nudge,
                     [&nudges](qreal translationFromX) { nudges.push_back(translationFromX); });
    motion.setPlaybackID("first");
    // The nudge is held until events are processed, which lets an id and a direction set in either
    // order count together. A first id is no change of track.
    QCoreApplication::processEvents();
    EXPECT_TRUE(nudges.empty());

    // The id's binding may update before the direction's.
    motion.setPlaybackID("second");
    motion.setTrackChangeDirection("previous");
    QCoreApplication::processEvents();
    EXPECT_EQ(nudges, std::vector<qreal>{-3});

    // A new track without a direction still nudges, but from 0 instead of -3.
    motion.setTrackChangeDirection("");
    motion.setPlaybackID("third");
    QCoreApplication::processEvents();
    EXPECT_EQ(nudges, (std::vector<qreal>{-3, 0}));
}

TEST(MediaPlaybackVisualizerMotionTests, APulseRunsThroughTheKeyFramesAndBack) {
    const auto steps = MediaPlaybackVisualizerMotion::levelSteps();
    // The pulse starts and ends at 4/13, so it can repeat without a jump. The first four steps go
    // 0.88, 0.46, 1.0, 4/13, and the last four take the same path backwards.
    const double scales[] = {0.88, 0.46, 1.0, 4.0 / 13, 1.0, 0.46, 0.88, 4.0 / 13};
    ASSERT_EQ(steps.size(), 8);
    double fractions = 0;
    for (int index = 0; index < steps.size(); ++index) {
        EXPECT_DOUBLE_EQ(steps[index].scale, scales[index]);
        fractions += steps[index].fraction;
    }
    // The way out and the way back together make 2.
    EXPECT_DOUBLE_EQ(fractions, 2);
    EXPECT_EQ(MediaPlaybackVisualizerMotion::levelDuration(3), 1050);
    EXPECT_EQ(MediaPlaybackVisualizerMotion::levelBeginOffset(2), 160);
    // Two control points and the end point (1, 1), the layout Qt Quick expects for a bezier easing
    // curve.
    EXPECT_EQ(MediaPlaybackVisualizerMotion::nudgeCurve(), (QVariantList{0.16, 1.0, 0.3, 1.0, 1.0, 1.0}));
}
