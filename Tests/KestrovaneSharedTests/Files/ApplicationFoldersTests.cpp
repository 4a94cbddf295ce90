/*
 * Checks how the per-user folders are worked out and how private ones are made. Working out a path
 * is kept apart from creating it: the hidden data folder and the XDG-based folders come from path
 * text alone and leave the disk untouched. Directories appear when createPrivateDirectories is
 * called, and the ones it makes are open to their owner only.
 */
#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include <vector>

using namespace kestrovane;

namespace {

// Masks off the file type and the set-id and sticky bits, so the result compares directly with a
// mode such as 0700.
unsigned permissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

} // namespace

TEST(ApplicationFoldersTests, HiddenDataFolderIsOneStandardisedComponentUnderHome) {
    struct Case {
        std::filesystem::path home;
        std::filesystem::path root;
    };
    // Dots and doubled or trailing slashes are resolved in the text, so these homes need not
    // exist. In the last row the two ".." steps cancel /srv/users.
    const std::vector<Case> cases = {
        {"/home/al", "/home/al/.kestrovane"},
        {"/home/al/", "/home/al/.kestrovane"},
        {"/home/./al/../al", "/home/al/.kestrovane"},
        {"/srv/users/../../home/al//", "/home/al/.kestrovane"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KestrovaneDirectories::forHome(c.home).root, c.root) << c.home;
    }
    const auto a = KestrovaneDirectories::forHome("/home/al/");
    const auto b = KestrovaneDirectories::forHome("/home/al");
    EXPECT_EQ(a, b);
    // Equal values must hash alike, so a trailing slash in the home path cannot produce two
    // separate entries in a hash map.
    EXPECT_EQ(std::hash<KestrovaneDirectories>()(a), std::hash<KestrovaneDirectories>()(b));
}

TEST(ApplicationFoldersTests, BuildingTheFoldersCreatesNothing) {
    kestrovane::test::TemporaryDirectory home;
    const auto directories = KestrovaneDirectories::forHome(home.path());
    const auto folders = ApplicationFolders::resolve(home.path(), std::nullopt, std::nullopt);
    EXPECT_EQ(directories.root, home.path() / ".kestrovane");
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    EXPECT_EQ(folders.applicationSupport, home.path() / ".local/share/Kestrovane");
}

TEST(ApplicationFoldersTests, XdgBaseDirectoriesApplyOnlyWhenAbsolute) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> cacheHome;
        ApplicationFolders expected;
    };
    // An empty or relative value is treated like an unset one and falls back to the default under
    // the home folder.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, {"/home/al/.local/share/Kestrovane", "/home/al/.cache/Kestrovane"}},
        {"/data/", "/tmp/cache", {"/data/Kestrovane", "/tmp/cache/Kestrovane"}},
        {"", "relative/cache", {"/home/al/.local/share/Kestrovane", "/home/al/.cache/Kestrovane"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationFolders::resolve("/home/al", c.dataHome, c.cacheHome), c.expected)
            << c.dataHome.value_or("(unset)") << " " << c.cacheHome.value_or("(unset)");
    }
}

TEST(ApplicationFoldersTests, PrivateFoldersAreCreatedOwnerOnlyAndExistingOnesAreLeftAlone) {
    kestrovane::test::TemporaryDirectory base;
    std::filesystem::create_directory(base.path() / "shared");
    // The mode is set explicitly because the process umask can narrow what create_directory gives.
    std::filesystem::permissions(base.path() / "shared", std::filesystem::perms(0755));
    const auto folder = base.path() / "shared" / "Kestrovane" / "RemoteIcons";

    // Two levels are missing here, and both must end up 0700, not just the last one. The existing
    // parent keeps its 0755.
    createPrivateDirectories(folder);
    createPrivateDirectories(folder); // already there: nothing to do

    EXPECT_EQ(permissionsOf(base.path() / "shared" / "Kestrovane"), 0700u);
    EXPECT_EQ(permissionsOf(folder), 0700u);
    EXPECT_EQ(permissionsOf(base.path() / "shared"), 0755u);

    std::filesystem::create_directory(base.path() / "file-parent");
    {
        std::FILE* file = std::fopen((base.path() / "file-parent" / "plain").c_str(), "w");
        std::fclose(file);
    }
    // A directory cannot be made beneath a plain file, and that error must reach the caller.
    EXPECT_THROW(createPrivateDirectories(base.path() / "file-parent" / "plain" / "child"), std::system_error);
}
