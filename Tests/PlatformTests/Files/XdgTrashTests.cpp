/*
 * Moves files to the trash and empties trash folders in a temporary directory, then compares the
 * files, the records and the error texts. XDG_DATA_HOME is pointed into that directory before any
 * call that works out the home trash, so the user's own trash stays out of it. Each trash has a
 * "files" folder with the items and an "info" folder with one .trashinfo record for an item, and
 * the tests check that the two stay in step when a step succeeds or fails.
 */
#include "Platform/Files/XdgTrash.hpp"

#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string contents(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(XdgTrashTests, MovesItemsIntoTheTrashWithARecordOfWhereTheyCameFrom) {
    TemporaryDirectory root;
    ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data").string());
    const auto folder = root.path() / "my files";
    fs::create_directories(folder / "sub");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the file is moved.
    std::ofstream(folder / "a b.txt") << "first";
    const auto trash = root.path() / "data" / "Trash";

    XdgTrash::moveToTrash((folder / "a b.txt").string());
    // A new file under the old name forces a clash in the trash. The second item becomes "a
    // b.2.txt", with the number before the extension, and its record takes the same changed name.
    std::ofstream(folder / "a b.txt") << "second";
    XdgTrash::moveToTrash((folder / "a b.txt").string());
    XdgTrash::moveToTrash((folder / "sub").string());

    EXPECT_FALSE(fs::exists(folder / "a b.txt"));
    EXPECT_EQ(contents(trash / "files" / "a b.txt"), "first");
    EXPECT_EQ(contents(trash / "files" / "a b.2.txt"), "second");
    EXPECT_TRUE(fs::is_directory(trash / "files" / "sub"));
    const auto info = contents(trash / "info" / "a b.txt.trashinfo");
    // The whole record has to match, with nothing before or after. The dot does not match a line
    // break, so the path must stay on a single line.
    const std::regex layout("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(info, match, layout)) << info;
    // The recorded path is percent-encoded: each space becomes %20 and the slashes stay. The
    // comparison relies on the temporary root having no characters that need encoding.
    EXPECT_EQ(match[1].str(), root.path().string() + "/my%20files/a%20b.txt");
    EXPECT_TRUE(fs::exists(trash / "info" / "a b.2.txt.trashinfo"));
}

TEST(XdgTrashTests, LeavesEverythingInPlaceWhenTheItemIsMissing) {
    TemporaryDirectory root;
    ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data").string());
    try {
        XdgTrash::moveToTrash((root.path() / "gone.txt").string());
        FAIL();
    } catch (const TrashError& error) {
        EXPECT_EQ(std::string(error.what()), "Could not move gone.txt to Trash: it does not exist");
    }
    // A failed move must not leave a record behind that has no item.
    EXPECT_FALSE(fs::exists(root.path() / "data" / "Trash" / "info" / "gone.txt.trashinfo"));
}

namespace {

// A trash folder holding one item and its record.
fs::path trashWithItem(const fs::path& trash, const std::string& name) {
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    std::ofstream(trash / "files" / name) << name;
    std::ofstream(trash / "info" / (name + ".trashinfo")) << "[Trash Info]\n";
    return trash;
}

// Turns the outcome into text that can be compared: the error message, or "emptied" if nothing was
// thrown. Exceptions of other types pass through and fail the test.
std::string emptyingFailure(const std::vector<std::string>& trashes) {
    try {
        XdgTrash::empty(trashes);
    } catch (const TrashError& error) {
        return error.what();
    }
    return "emptied";
}

} // namespace

TEST(XdgTrashTests, EmptyingDeletesEveryItemAndRecordOfEachTrashButNothingALinkPointsTo) {
    TemporaryDirectory root;
    ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data").string());
    const auto outside = root.path() / "outside";
    fs::create_directories(outside / "kept");
    std::ofstream(outside / "kept" / "precious.txt") << "keep";
    const auto home = trashWithItem(root.path() / "data" / "Trash", "report.pdf");
    fs::create_directories(home / "files" / "project" / "deep");
    std::ofstream(home / "files" / "project" / "deep" / "a.txt") << "a";
    // This link lies inside a trashed folder and the next one directly among the items. Deletion
    // has to remove the links themselves and not go through them.
    fs::create_directory_symlink(outside / "kept", home / "files" / "project" / "link to kept");
    // This item has no record, and emptying must delete it all the same.
    fs::create_symlink(outside / "kept" / "precious.txt", home / "files" / "precious link");
    std::ofstream(home / "info" / "project.trashinfo") << "[Trash Info]\n";

    // A mounted disk with its own trash and a shared one.
    const auto disk = root.path() / "disk";
    const auto uid = std::to_string(::getuid());
    const auto own = trashWithItem(disk / (".Trash-" + uid), "photo.jpg");
    fs::create_directories(disk / ".Trash");
    // The trash standard accepts a shared .Trash folder only if its sticky bit is set, so that
    // users cannot delete each other's folders in it.
    fs::permissions(disk / ".Trash", fs::perms::all | fs::perms::sticky_bit);
    const auto shared = trashWithItem(disk / ".Trash" / uid, "notes.txt");
    const auto mounts = root.path() / "mounts";
    // One line in the layout of /proc/mounts: device, mount point, file system type, options and
    // two numbers.
    std::ofstream(mounts) << "/dev/sdb1 " << disk.string() << " ext4 rw 0 0\n";

    const auto trashes = XdgTrash::trashFolders(mounts.string());
    // The order is part of the result: the home trash, then for the disk the shared folder before
    // the user's own.
    EXPECT_EQ(trashes, (std::vector<std::string>{home.string(), shared.string(), own.string()}));
    EXPECT_EQ(emptyingFailure(trashes), "emptied");

    for (const auto& trash : {home, shared, own}) {
        // The two folders must themselves survive the emptying, since is_empty throws for a path
        // that does not exist.
        EXPECT_TRUE(fs::is_empty(trash / "files")) << trash;
        EXPECT_TRUE(fs::is_empty(trash / "info")) << trash;
    }
    EXPECT_EQ(contents(outside / "kept" / "precious.txt"), "keep");
    EXPECT_EQ(emptyingFailure(trashes), "emptied"); // an empty trash is emptied again without complaint
}

TEST(XdgTrashTests, EmptyingATrashWhoseItemsFolderIsNoFolderFails) {
    TemporaryDirectory root;
    const auto trash = root.path() / "Trash";
    fs::create_directories(trash / "info");
    std::ofstream(trash / "files") << "not a folder";
    EXPECT_EQ(emptyingFailure({trash.string()}),
              "Could not empty the trash: " + (trash / "files").string() + " could not be emptied (Not a directory).");
    EXPECT_TRUE(fs::is_regular_file(trash / "files"));

    // A link in its place is never followed out of the trash.
    fs::remove(trash / "files");
    fs::create_directories(root.path() / "elsewhere");
    std::ofstream(root.path() / "elsewhere" / "kept.txt") << "kept";
    // The target is a real folder, yet the message must be the same as for a plain file: the link
    // itself is judged, not what it leads to.
    fs::create_directory_symlink(root.path() / "elsewhere", trash / "files");
    EXPECT_EQ(emptyingFailure({trash.string()}),
              "Could not empty the trash: " + (trash / "files").string() + " could not be emptied (Not a directory).");
    EXPECT_EQ(contents(root.path() / "elsewhere" / "kept.txt"), "kept");
}

TEST(XdgTrashTests, AnItemThatCannotBeDeletedFailsTheEmptyingAndKeepsItsRecord) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not hold back root";
    }
    TemporaryDirectory root;
    const auto trash = trashWithItem(root.path() / "Trash", "locked.txt");
    // A record whose item is already gone, to show that the failure on the other item does not
    // keep it from being cleared.
    std::ofstream(trash / "info" / "gone.txt.trashinfo") << "[Trash Info]\n";
    // Without write permission the folder can still be listed, but nothing in it can be deleted.
    fs::permissions(trash / "files", fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(emptyingFailure({trash.string()}),
              "Could not empty the trash: " + (trash / "files" / "locked.txt").string() +
                  " could not be deleted (Permission denied).");
    // Write permission returns before the checks, so the tree can be removed even if one of them
    // fails.
    fs::permissions(trash / "files", fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(trash / "files" / "locked.txt"));
    // The record stays with its item, so where locked.txt came from is not forgotten.
    EXPECT_TRUE(fs::exists(trash / "info" / "locked.txt.trashinfo"));
    EXPECT_FALSE(fs::exists(trash / "info" / "gone.txt.trashinfo"));
}
