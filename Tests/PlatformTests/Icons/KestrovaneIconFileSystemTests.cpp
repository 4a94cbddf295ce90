/*
 * Checks bounded reads, whole-file writes, listing and removal against real entries in a temporary
 * directory. The first test puts different kinds of entry side by side and reads them through one
 * call. The second follows a single folder, and its steps build on each other: the listing is
 * checked against what the second write left, and removal comes last.
 */
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(KestrovaneIconFileSystemTests, ReadsOnlyRegularFilesWithinTheLimit) {
    TemporaryDirectory root;
    const auto folder = root.path();
    writeFile(folder / "ten", "0123456789");
    writeFile(folder / "empty", "");
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "ten", folder / "link");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did so
    // would hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::int64_t limit;
        bool reads;
    };
    // The limit is inclusive: ten bytes pass at 10 and fail at 9. An empty file is refused
    // although it fits, and so are a negative limit and the largest int64.
    const std::vector<Case> cases = {
        {"ten", 10, true},      {"ten", 9, false},     {"link", 10, true},
        {"empty", 10, false},   {"folder", 10, false}, {"pipe", 10, false},
        {"missing", 10, false}, {"ten", -1, false},    {"ten", std::numeric_limits<std::int64_t>::max(), false},
    };
    const KestrovaneIconFileSystem files;
    for (const auto& testCase : cases) {
        const auto data = files.readRegularFileData(folder / testCase.name, testCase.limit);
        EXPECT_EQ(data.has_value(), testCase.reads) << testCase.name << " within " << testCase.limit;
        if (data) {
            EXPECT_EQ(std::string(data->begin(), data->end()), "0123456789");
        }
    }
}

TEST(KestrovaneIconFileSystemTests, WritesReplaceWholeFilesAndListingsSkipHiddenOnes) {
    TemporaryDirectory root;
    const auto folder = root.path() / "cache";
    const KestrovaneIconFileSystem files;
    files.createDirectory(folder);
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    files.writeAtomically(folder / "icon.png", Bytes{1, 2, 3});
    files.writeAtomically(folder / "icon.png", Bytes{4, 5});
    writeFile(folder / ".hidden", "x");
    EXPECT_EQ(readBytes(folder / "icon.png"), (Bytes{4, 5}));

    const auto listing = files.listDirectory(folder);
    ASSERT_TRUE(listing.has_value());
    ASSERT_EQ(listing->size(), 1u);
    // Two bytes is the length of the second write; the first had three.
    EXPECT_EQ(listing->front().byteCount, 2);
    EXPECT_TRUE(listing->front().isRegularFile);
    EXPECT_FALSE(files.listDirectory(root.path() / "absent").has_value());

    files.removeItem(folder / "icon.png");
    EXPECT_THROW(files.removeItem(folder / "icon.png"), std::system_error);
}
