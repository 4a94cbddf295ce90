/*
 * Puts fake players on a private D-Bus and checks what the playback service, the media key
 * commands and the factory-made clients read from them and send to them. The fixture gives the
 * tests one client connection and one service, while each test adds the players it needs and then
 * inspects the calls they recorded. Direct service calls run off the test thread; the
 * callback-based clients are driven by pumping Qt events and a manual executor until an answer
 * arrives. The choice of a player for each slot is also checked on plain lists, without a bus.
 */
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/Media/MprisPlaybackService.hpp"
#include "Platform/Media/MprisPlayerCommands.hpp"
#include "Platform/Media/MusicArtworkCache.hpp"
#include "PlatformTests/Media/FakeMprisPlayer.hpp"
#include "PlatformTests/PrivateBusTest.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QImage>
#include <QVariantMap>

#include <limits>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using test::FakeMprisPlayer;
using test::playerPath;

// A test starts with no players on the bus, so a reading taken before addPlayer finds nothing.
class MprisPlayersTest : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // bus.
        ASSERT_TRUE(client.isConnected());
    }

    // Each player on a connection of its own, as real players are.
    FakeMprisPlayer& addPlayer(const QString& playerName, const QString& desktopEntry = {}) {
        // The vector owns pointers, not players, so references returned earlier stay valid when it
        // grows.
        auto& player = *players.emplace_back(std::make_unique<FakeMprisPlayer>());
        player.desktopEntry = desktopEntry;
        // This must be an EXPECT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(serve(QStringLiteral("player-") + playerName,
                          QStringLiteral("org.mpris.MediaPlayer2.") + playerName, playerPath, player));
        return player;
    }

    std::optional<MediaPlaybackSnapshot> reading(const MprisPlaybackService::MusicDesktopID& music = std::nullopt) {
        // The slots are worked out again for each reading, so a player added between two readings
        // is found by the second.
        return offThisThread([&] { return service.currentPlayback(service.slots(music), CancellationToken()); });
    }

    QDBusConnection client = connection(QStringLiteral("mpris-client"));
    std::vector<std::unique_ptr<FakeMprisPlayer>> players;
    SystemClock clock;
    MediaOutputDeviceClient outputs{
        .current =
            [] { return MediaPlaybackOutputDevice::make(7, "Speakers", MediaPlaybackOutputDeviceKind::speaker); },
        .available = [] { return std::vector<MediaPlaybackOutputDevice>(); },
        .select = [](std::uint32_t) { return false; },
    };
    std::vector<std::string> artworkRequests;
    // Members are built in the order they are declared, and this initializer uses client, outputs
    // and clock, so those must stay above it. The callback stands in for the artwork cache: it
    // notes which bus name was asked about and answers with an address made from the title.
    MprisPlaybackService service{MprisBus(client.name().toStdString(), 2s), outputs,
                                 [this](const MediaPlaybackSnapshot& snapshot, const std::string& busName) {
                                     artworkRequests.push_back(busName);
                                     return std::optional<std::string>("file:///cache/" + snapshot.title);
                                 },
                                 clock};
};

TEST_F(MprisPlayersTest, ReadsSpotifyInItsOwnUnitsWithArtworkAndTheOutput) {
    EXPECT_EQ(reading(), std::nullopt);
    addPlayer(QStringLiteral("spotify"), QStringLiteral("spotify"));
    const auto snapshot = reading();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->source, MediaPlaybackSource::spotify);
    EXPECT_EQ(snapshot->title, "Song");
    EXPECT_EQ(snapshot->artist, "Ann, Bo");
    EXPECT_EQ(snapshot->duration, 215);
    EXPECT_EQ(snapshot->position, 12);
    EXPECT_EQ(snapshot->artworkURL, "http://127.0.0.1/art.png");
    EXPECT_EQ(snapshot->outputDevice->id, 7U);
}

TEST_F(MprisPlayersTest, PlayingBeatsPausedAndMusicComesFirst) {
    struct Case {
        std::string name;
        QString music;
        QString spotify;
        std::optional<MediaPlaybackSource> expected;
        // How often one reading may ask Spotify for its status. Music is asked first, and if it is
        // playing the answer is settled, so Spotify is left alone and the count is 0.
        int spotifyReads;
    };
    const std::vector<Case> cases{
        {"spotify playing, music paused", "Paused", "Playing", MediaPlaybackSource::spotify, 1},
        {"both paused", "Paused", "Paused", MediaPlaybackSource::music, 1},
        {"both playing: spotify not read", "Playing", "Playing", MediaPlaybackSource::music, 0},
        {"both stopped", "Stopped", "Stopped", std::nullopt, 1},
    };
    auto& music = addPlayer(QStringLiteral("vlc.instance42"), QStringLiteral("vlc"));
    // No desktop entry is given, so this player has to be recognised as Spotify by its bus name.
    auto& spotify = addPlayer(QStringLiteral("spotify"));
    for (const auto& testCase : cases) {
        music.status = testCase.music;
        spotify.status = testCase.spotify;
        // The counter runs on across readings; without the reset the second row would see 2
        // instead of 1.
        spotify.statusReads = 0;
        const auto snapshot = reading();
        EXPECT_EQ(snapshot ? std::optional(snapshot->source) : std::nullopt, testCase.expected) << testCase.name;
        EXPECT_EQ(spotify.statusReads, testCase.spotifyReads) << testCase.name;
    }
    // Music's length is in seconds, never taken for milliseconds; its artwork comes from the cache.
    music.status = QStringLiteral("Playing");
    // The rows above also read Music, so earlier requests are dropped to let the check below see
    // just those of one reading.
    artworkRequests.clear();
    const auto musicReading = reading();
    EXPECT_EQ(musicReading->duration, 215);
    EXPECT_EQ(musicReading->artworkURL, "file:///cache/Song");
    EXPECT_EQ(artworkRequests, std::vector<std::string>{"org.mpris.MediaPlayer2.vlc.instance42"});
}

TEST_F(MprisPlayersTest, MusicIsTheConfiguredPlayerAndNeverTheLauncherItself) {
    // Added first, and with a title of its own, so that wrongly accepting the launcher's own
    // player would show up as "Ours".
    addPlayer(QStringLiteral("kestrovane"), QStringLiteral("kestrovane")).title = QStringLiteral("Ours");
    addPlayer(QStringLiteral("vlc"), QStringLiteral("vlc")).title = QStringLiteral("Video");
    // Paused, so only the configuration chooses it over the playing one.
    addPlayer(QStringLiteral("Lollypop.instance7"), QStringLiteral("org.gnome.Lollypop")).status =
        QStringLiteral("Paused");

    // The bus name starts with Lollypop, so the match has to come from the desktop entry, compared
    // without the .desktop ending.
    EXPECT_EQ(reading("org.gnome.Lollypop.desktop")->title, "Song");
    EXPECT_EQ(reading()->title, "Video");
    // A configured player that is not running leaves the slot empty; the running Video player does
    // not take its place.
    EXPECT_EQ(reading("rhythmbox.desktop"), std::nullopt);
}

TEST_F(MprisPlayersTest, CommandsGoToTheSlotsPlayer) {
    auto& spotify = addPlayer(QStringLiteral("spotify"));
    auto& music = addPlayer(QStringLiteral("vlc"), QStringLiteral("vlc"));
    // An absolute SetPosition names the track it applies to, so clearing the id forces the
    // relative Seek for this player.
    music.trackID.clear();

    offThisThread([&] {
        service.perform(MediaPlaybackControl::playPause, MediaPlaybackSource::spotify, std::nullopt);
        service.perform(MediaPlaybackControl::next, MediaPlaybackSource::music, std::nullopt);
        service.seek(12.5, MediaPlaybackSource::spotify, std::nullopt);
        service.seek(-4.2, MediaPlaybackSource::music, std::nullopt);
        // Neither NaN nor a number far beyond the range of a 64-bit microsecond count may reach
        // the player; the call list below has no entry for either.
        service.seek(std::numeric_limits<double>::quiet_NaN(), MediaPlaybackSource::spotify, std::nullopt);
        service.seek(1e300, MediaPlaybackSource::spotify, std::nullopt);
        return true;
    });

    // The target is rounded to whole seconds before it is converted: 12.5 becomes 13, sent as
    // 13000000 microseconds.
    EXPECT_EQ(spotify.calls,
              (QStringList{QStringLiteral("PlayPause"), QStringLiteral("SetPosition /org/example/track/1 13000000")}));
    // Without a track id a player can only move by the difference.
    EXPECT_EQ(music.calls, (QStringList{QStringLiteral("Next"), QStringLiteral("Seek -12400000")}));
}

TEST_F(MprisPlayersTest, MediaKeyVerbsReachTheAddressedPlayer) {
    using Kind = MediaPlayerCommandError::Kind;
    auto& spotify = addPlayer(QStringLiteral("spotify"));
    auto& vlc = addPlayer(QStringLiteral("vlc.instance3"), QStringLiteral("vlc"));
    auto& refusing = addPlayer(QStringLiteral("mpv"), QStringLiteral("mpv"));
    refusing.refusesCommands = true;

    FakeClock fakeClock;
    ManualExecutor main{fakeClock};
    const auto commands = mprisPlayerCommands(main, std::make_shared<ThreadWorkerPool>(1),
                                              std::make_shared<MprisBus>(client.name().toStdString(), 2s),
                                              [] { return std::optional<std::string>("vlc.desktop"); });
    const auto execute = [&](const std::string& target, const std::string& verb) {
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // an error, so success is a filled outer value holding an empty inner one.
        std::optional<std::optional<MediaPlayerCommandError>> outcome;
        commands.execute(target, verb,
                         [&](std::optional<MediaPlayerCommandError> error) { outcome = std::move(error); });
        // Both loops have to turn: Qt's events carry the bus traffic, and work queued on the
        // manual executor runs only when the test asks for it.
        EXPECT_TRUE(test::processEventsUntil([&] {
            main.runUntilIdle();
            return outcome.has_value();
        }));
        // If the wait ran out this looks like success, but the expectation above has already
        // failed the test.
        return outcome.value_or(std::nullopt);
    };
    const auto kind = [](const std::optional<MediaPlayerCommandError>& error) {
        return error ? std::optional(error->kind()) : std::nullopt;
    };

    EXPECT_EQ(kind(execute("com.spotify.client", "playpause")), std::nullopt);
    // This target stands for the configured music player, here vlc.desktop, which is why Next
    // appears in vlc's calls below.
    EXPECT_EQ(kind(execute("com.apple.Music", "next track")), std::nullopt);
    EXPECT_EQ(kind(execute("vlc.desktop", "stop")), std::nullopt);
    // An unknown verb and a player that is not running both end in couldNotSend, while an error
    // returned by the player itself is executionFailed.
    EXPECT_EQ(kind(execute("com.spotify.client", "shuffle")), Kind::couldNotSend);
    EXPECT_EQ(kind(execute("rhythmbox.desktop", "play")), Kind::couldNotSend);
    const auto refused = execute("mpv.desktop", "pause");
    EXPECT_EQ(kind(refused), Kind::executionFailed);
    // The text joins the D-Bus error name and its message with a colon.
    EXPECT_STREQ(refused->what(), "org.example.Error.Refused: not now");
    EXPECT_EQ(spotify.calls, QStringList{QStringLiteral("PlayPause")});
    EXPECT_EQ(vlc.calls, (QStringList{QStringLiteral("Next"), QStringLiteral("Stop")}));
}

TEST_F(MprisPlayersTest, MediaClientsFollowTheConfiguredMusicPlayer) {
    // VLC is added first, so taking the first player found would pick it; only the setting below
    // leads to mpv.
    auto& vlc = addPlayer(QStringLiteral("vlc"), QStringLiteral("vlc"));
    auto& mpv = addPlayer(QStringLiteral("mpv"), QStringLiteral("mpv"));
    FakeClock fakeClock;
    ManualExecutor main{fakeClock};
    InMemoryUserDefaultsStore defaults;
    defaults.setString(MediaPlatformFactory::musicPlayerKey, "mpv.desktop");
    test::RecordingWorkspace workspace;
    // Only mpv is listed as installed, which later makes opening Spotify fail and opening the
    // music player succeed.
    workspace.installed = {{"mpv.desktop", "/apps/mpv.desktop"}};
    test::TemporaryDirectory artworkFolder;
    QImage(2, 1, QImage::Format_RGB32).save(QString::fromStdString((artworkFolder.path() / "cover.png").string()));
    // No HTTP client is supplied below, so the artwork has to come from a local file.
    mpv.artURL = QString::fromStdString("file://" + (artworkFolder.path() / "cover.png").string());
    const auto media = MediaPlatformFactory::makeDependencies({.main = main,
                                                               .clock = fakeClock,
                                                               .defaults = defaults,
                                                               .workspace = workspace,
                                                               .outputDevices = outputs,
                                                               .busConnectionName = client.name().toStdString(),
                                                               .http = {},
                                                               .artworkFolder = artworkFolder.path() / "NowPlaying"});
    // Runs the queued work before each check of done, so a callback waiting on the executor is
    // delivered within the same round.
    const auto settle = [&](const std::function<bool()>& done) {
        EXPECT_TRUE(test::processEventsUntil([&] {
            main.runUntilIdle();
            return done();
        }));
    };

    // Nothing is known of a player before the first reading.
    EXPECT_EQ(media.player.applicationPath(MediaPlaybackSource::music), std::nullopt);
    std::optional<std::optional<MediaPlaybackSnapshot>> reading;
    media.playback.currentPlayback([&](std::optional<MediaPlaybackSnapshot> snapshot) { reading = snapshot; });
    settle([&] { return reading.has_value(); });
    ASSERT_TRUE(*reading);
    EXPECT_EQ((*reading)->capturedAt, fakeClock.wallNow());
    // The reading has now told the clients which player fills the music slot, so its application
    // can be looked up in the workspace.
    EXPECT_EQ(media.player.applicationPath(MediaPlaybackSource::music), "/apps/mpv.desktop");
    // The player's artwork file is copied into the cache folder under the track's name.
    const auto cached =
        artworkFolder.path() / "NowPlaying" / MusicArtworkCache::fileName(MusicArtworkCache::trackKey(**reading));
    EXPECT_EQ((*reading)->artworkURL, "file://" + cached.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(cached));

    bool performed = false;
    media.playback.perform(MediaPlaybackControl::playPause, MediaPlaybackSource::music, [&] { performed = true; });
    settle([&] { return performed; });
    EXPECT_EQ(mpv.calls, QStringList{QStringLiteral("PlayPause")});
    EXPECT_TRUE(vlc.calls.isEmpty());

    // Not running (no window) and not installed: both fail without a launch, and say why.
    EXPECT_FALSE(media.player.activate(MediaPlaybackSource::spotify));
    // Here the inner value is the failure text for the user; an empty one means the application
    // was opened.
    std::optional<std::optional<std::string>> opened;
    media.player.open(MediaPlaybackSource::spotify, [&](std::optional<std::string> failure) { opened = failure; });
    settle([&] { return opened.has_value(); });
    EXPECT_EQ(*opened, "Could not open Spotify: it is not installed. Install Spotify, then try again.");
    std::optional<std::optional<std::string>> musicOpened;
    media.player.open(MediaPlaybackSource::music, [&](std::optional<std::string> failure) { musicOpened = failure; });
    settle([&] { return musicOpened.has_value(); });
    EXPECT_EQ(*musicOpened, std::nullopt);
    // The failed open of Spotify leaves no entry, since no launch is tried without an installed
    // application; its one entry comes from activate, which was tried and returned false.
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"activate spotify.desktop", "launch /apps/mpv.desktop"}));
}

// Tests the choice on its own, from lists of players in the order they were found.
TEST(MprisPlayerChoiceTest, ChoosesEachSlotsPlayer) {
    using enum MediaPlaybackSource;
    const auto player = [](std::string busName, std::string entry, bool playing = false) {
        return MprisPlayer{.busName = "org.mpris.MediaPlayer2." + busName, .desktopEntry = entry, .isPlaying = playing};
    };
    struct Case {
        std::string name;
        MediaPlaybackSource source;
        std::vector<MprisPlayer> players;
        // The configured desktop id; when it is unset, any suitable player can fill the music
        // slot, a playing one before the first in the list.
        std::optional<std::string> music;
        std::optional<std::string> expected;
    };
    // A Spotify bus name may carry an instance suffix after a dot, but spotifyd is a different
    // name and must not match, so a plain prefix test would be wrong. With a configured player,
    // its entry or its bus name decides, and a playing rival is ignored.
    const std::vector<Case> cases{
        {"spotify instance",
         spotify,
         {player("vlc", "vlc"), player("spotify.instance3", "")},
         {},
         "org.mpris.MediaPlayer2.spotify.instance3"},
        {"no spotify", spotify, {player("spotifyd", "")}, {}, std::nullopt},
        {"music never spotify", music, {player("spotify", "spotify", true)}, {}, std::nullopt},
        {"playing first", music, {player("vlc", "vlc"), player("mpv", "mpv", true)}, {}, "org.mpris.MediaPlayer2.mpv"},
        {"first when none plays",
         music,
         {player("vlc", "vlc"), player("mpv", "mpv")},
         {},
         "org.mpris.MediaPlayer2.vlc"},
        {"never our claim", music, {player("kestrovane", "kestrovane", true)}, {}, std::nullopt},
        {"configured by entry",
         music,
         {player("vlc", "vlc", true), player("rhythmbox", "org.gnome.Rhythmbox3")},
         "org.gnome.Rhythmbox3.desktop",
         "org.mpris.MediaPlayer2.rhythmbox"},
        {"configured by bus name",
         music,
         {player("vlc.instance9", "")},
         "vlc.desktop",
         "org.mpris.MediaPlayer2.vlc.instance9"},
        {"configured not running", music, {player("vlc", "vlc", true)}, "rhythmbox.desktop", std::nullopt},
    };
    for (const auto& testCase : cases) {
        const auto chosen = MprisPlayerChoice::choose(testCase.source, testCase.players, testCase.music);
        EXPECT_EQ(chosen ? std::optional(chosen->busName) : std::nullopt, testCase.expected) << testCase.name;
    }
}

} // namespace
} // namespace kestrovane
