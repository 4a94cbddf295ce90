/*
 * Moves real files and folders into a trash below a temporary XDG_DATA_HOME and reads back both
 * halves of each entry: the item under files and its record under info. The variable has to be set
 * before the first move, or the user's own trash would be used.
 */
#include "Platform/Launcher/XdgTrash.hpp"

#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace kestrovane;
using namespace kestrovane::testing;
namespace fs = std::filesystem;

namespace {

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
    std::ofstream(folder / "a b.txt") << "first";
    const auto trash = root.path() / "data" / "Trash";

    XdgTrash::moveToTrash((folder / "a b.txt").string());
    // The same name is created again to force a clash. The first item keeps "a b.txt", and the
    // second becomes "a b.2.txt", with the number before the extension.
    std::ofstream(folder / "a b.txt") << "second";
    XdgTrash::moveToTrash((folder / "a b.txt").string());
    XdgTrash::moveToTrash((folder / "sub").string());

    EXPECT_FALSE(fs::exists(folder / "a b.txt"));
    EXPECT_EQ(contents(trash / "files" / "a b.txt"), "first");
    EXPECT_EQ(contents(trash / "files" / "a b.2.txt"), "second");
    EXPECT_TRUE(fs::is_directory(trash / "files" / "sub"));
    const auto info = contents(trash / "info" / "a b.txt.trashinfo");
    const std::regex layout("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(info, match, layout)) << info;
    // Spaces in the recorded path are percent-encoded while the slashes stay.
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
    // A record without its item would be a broken trash entry, so a failed move must leave none
    // behind.
    EXPECT_FALSE(fs::exists(root.path() / "data" / "Trash" / "info" / "gone.txt.trashinfo"));
}
