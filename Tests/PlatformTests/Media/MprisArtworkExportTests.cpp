/*
 * Runs a table of player states through MprisArtworkExport::write and checks the answer word, the
 * exported bytes and the addresses handed to the download callback. The files under test live in a
 * temporary folder, and the callback stands in for the network.
 */
#include "Platform/Media/MprisArtworkExport.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

TEST(MprisArtworkExportTest, CopiesOrFetchesTheCurrentTracksArtworkWithinTheLimit) {
    test::TemporaryDirectory folder;
    const auto cover = folder.path() / "my cover.png";
    test::writeFile(cover, "png");
    const auto large = folder.path() / "large.png";
    std::ofstream(large).flush();
    // Resizing puts the file a single byte over the limit without the test having to write that
    // much data.
    fs::resize_file(large, MprisArtworkExport::maximumBytes + 1);
    const auto fifo = folder.path() / "pipe";
    // Opening a pipe for reading blocks while nobody writes to it, so an export that simply opened
    // the path would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // The artists are joined here but a list in the player status; the "ok" rows need both forms
    // to count as the same track.
    const MediaPlaybackSnapshot snapshot{.title = "Song", .artist = "Ann, Bo", .album = "Album"};
    const auto status = [](std::string artURL, std::string title = "Song") {
        return MprisPlayerStatus{
            .title = std::move(title), .artists = {"Ann", "Bo"}, .album = "Album", .artURL = std::move(artURL)};
    };
    std::vector<std::string> fetched;
    const MprisArtworkExport::Fetch fetch = [&](const std::string& url) -> std::optional<std::vector<std::uint8_t>> {
        fetched.push_back(url);
        if (url.ends_with("missing")) {
            return std::nullopt;
        }
        return std::vector<std::uint8_t>{'w', 'e', 'b'};
    };
    struct Case {
        std::string name;
        std::optional<MprisPlayerStatus> current;
        std::string answer;
        std::string contents;
    };
    const std::vector<Case> cases{
        {"file", status("file://" + folder.path().string() + "/my%20cover.png"), "ok", "png"},
        {"web", status("https://art.example/1"), "ok", "web"},
        {"failed download", status("http://art.example/missing"), "unavailable", ""},
        {"another track", status("https://art.example/1", "Other"), "track-changed", ""},
        {"player gone", std::nullopt, "unavailable", ""},
        {"too large", status("file://" + large.string()), "unavailable", ""},
        {"not a regular file", status("file://" + fifo.string()), "unavailable", ""},
        {"relative file", status("file://host/a.png"), "unavailable", ""},
        {"other scheme", status("ftp://art.example/1"), "unavailable", ""},
    };
    for (const auto& testCase : cases) {
        // The row's index comes from its address, so testCase must stay a reference into cases;
        // the second row writes export-1.
        const auto target = folder.path() / ("export-" + std::to_string(&testCase - cases.data()));
        EXPECT_EQ(MprisArtworkExport::write(snapshot, testCase.current, target, fetch), testCase.answer)
            << testCase.name;
        if (!testCase.contents.empty()) {
            std::ifstream written(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), testCase.contents) << testCase.name;
        }
    }
    // The "another track" row reuses the web address, so a download started before the track
    // comparison would show up as a third entry.
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://art.example/1", "http://art.example/missing"}));
}

} // namespace
} // namespace kestrovane
