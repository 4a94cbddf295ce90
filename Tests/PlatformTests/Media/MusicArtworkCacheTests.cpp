/*
 * Checks how the artwork cache remembers exports, reuses files on disk and limits what it keeps.
 * The fixture's lookup passes an export callback that counts its calls and returns a preset
 * answer, so the count shows whether a result came from the cache or from a new export. A fake
 * clock drives expiry, and the files live in a temporary folder.
 */
#include "Platform/Media/MusicArtworkCache.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The duration can be varied because it is part of what tells two tracks apart.
MediaPlaybackSnapshot track(std::string title, double duration = 215) {
    return {.source = MediaPlaybackSource::music,
            .title = std::move(title),
            .artist = "Band",
            .album = "Album",
            .isPlaying = true,
            .duration = duration};
}

class MusicArtworkCacheTest : public ::testing::Test {
protected:
    // Valid: a file holding something; the export writes one unless told otherwise.
    std::optional<std::string> lookup(const MediaPlaybackSnapshot& snapshot) {
        // Only "ok" leaves a file behind; any other answer reaches the cache with nothing written.
        return cache.artworkURL(snapshot, [this](const MediaPlaybackSnapshot&, const fs::path& file) {
            ++exports;
            if (answer == "ok") {
                test::writeFile(file, "image");
            }
            return answer;
        });
    }
    [[nodiscard]] fs::path fileFor(const MediaPlaybackSnapshot& snapshot) const {
        return folder / MusicArtworkCache::fileName(MusicArtworkCache::trackKey(snapshot));
    }
    // Sorted because directory iteration has no fixed order. Iterating a folder that does not
    // exist throws, so calling this also requires the cache to have created it.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) {
            result.push_back(entry.path().filename().string());
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    test::TemporaryDirectory root;
    fs::path folder = root.path() / "Kestrovane" / "NowPlaying";
    FakeClock clock;
    int uuids = 0;
    // The last group of these ids needs twelve characters: eleven zeros and one digit, which % 10
    // keeps to one, so the tenth id ends in 0.
    MusicArtworkCache cache{
        folder, clock, [](const fs::path& file) { return fs::exists(file) && fs::file_size(file) > 0; },
        [this] { return "00000000-0000-4000-8000-" + std::string(11, '0') + std::to_string(++uuids % 10); }};
    std::string answer = "ok";
    int exports = 0;
};

TEST_F(MusicArtworkCacheTest, AnExportedFileIsRememberedUntilItDisappears) {
    const auto song = track("Song \"Live\"");
    EXPECT_EQ(lookup(song), "file://" + fileFor(song).string());
    EXPECT_EQ(lookup(song), "file://" + fileFor(song).string());
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // A remembered address is good only while its file exists, so the next lookup has to export
    // again.
    fs::remove(fileFor(song));
    EXPECT_TRUE(lookup(song));
    EXPECT_EQ(exports, 2);
    EXPECT_NE(fileFor(track("Song", 215)), fileFor(track("Song", 216)));
}

TEST_F(MusicArtworkCacheTest, AValidFileFromAnEarlierRunIsUsedAndABadOneReplaced) {
    const auto song = track("Song");
    // Written behind the cache's back, so the cache can know of it only by looking at the disk.
    test::writeFile(fileFor(song), "image");
    EXPECT_TRUE(lookup(song));
    EXPECT_EQ(exports, 0);

    const auto other = track("Other");
    // An empty file fails the fixture's size check and is exported anew.
    test::writeFile(fileFor(other), "");
    EXPECT_TRUE(lookup(other));
    EXPECT_EQ(exports, 1);
}

TEST_F(MusicArtworkCacheTest, NoArtworkIsRememberedForAMinuteAndATrackChangeNotAtAll) {
    const auto song = track("Song");
    answer = "unavailable";
    EXPECT_EQ(lookup(song), std::nullopt);
    clock.advance(59s);
    EXPECT_EQ(lookup(song), std::nullopt);
    // The failure now seems to lie in the future; that must still count as remembered, not as
    // expired.
    clock.setWallTime(clock.wallNow() - 3600s);
    EXPECT_EQ(lookup(song), std::nullopt);
    EXPECT_EQ(exports, 1);
    // Undoes the hour and adds a second: 59 + 1 makes 60 seconds since the first failure, when a
    // new attempt is due.
    clock.setWallTime(clock.wallNow() + 3600s + 1s);
    EXPECT_EQ(lookup(song), std::nullopt);
    EXPECT_EQ(exports, 2);

    const auto other = track("Other");
    answer = "track-changed";
    EXPECT_EQ(lookup(other), std::nullopt);
    EXPECT_EQ(lookup(other), std::nullopt);
    // Two exports from the first track plus one for each lookup of the second.
    EXPECT_EQ(exports, 4);
    EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(MusicArtworkCacheTest, TheSeventeenthTrackEvictsTheEarliest) {
    answer = "unavailable";
    for (int index = 0; index < 17; ++index) {
        EXPECT_EQ(lookup(track("Track " + std::to_string(index))), std::nullopt);
        clock.advance(1s);
    }
    // Track 1 has to be asked for first: looking up Track 0 stores a new entry, which could push
    // Track 1 out. The 17 seconds that have passed are too few for expiry to explain the result.
    EXPECT_EQ(lookup(track("Track 1")), std::nullopt);
    EXPECT_EQ(exports, 17);
    EXPECT_EQ(lookup(track("Track 0")), std::nullopt);
    EXPECT_EQ(exports, 18);
}

TEST_F(MusicArtworkCacheTest, PruningKeepsTheElevenNewestOwnFilesAndAnythingElse) {
    std::vector<std::string> own;
    for (int index = 0; index < 15; ++index) {
        const auto path = fileFor(track("Old " + std::to_string(index)));
        test::writeFile(path, "image");
        // A higher index means a newer file: index 0 is 100 hours old, index 14 is 86.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(100 - index));
        own.push_back(path.filename().string());
    }
    test::writeFile(folder / "notes.txt", "mine");
    const auto song = track("Song");
    EXPECT_TRUE(lookup(song));

    // Of the 15 old files the 4 oldest go, leaving indexes 4 to 14, which is 11, beside the new
    // one.
    auto expected = std::vector<std::string>(own.begin() + 4, own.end());
    expected.push_back(fileFor(song).filename().string());
    expected.push_back("notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

TEST_F(MusicArtworkCacheTest, ASymlinkInPlaceOfTheFolderIsNotFollowed) {
    const auto elsewhere = root.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(folder.parent_path());
    fs::create_directory_symlink(elsewhere, folder);
    // The lookup gives up before asking for an export, so nothing is written through the link.
    EXPECT_EQ(lookup(track("Song")), std::nullopt);
    EXPECT_EQ(exports, 0);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

} // namespace
} // namespace kestrovane
