/*
 * Runs the launcher's local sources against real files laid out under a temporary root, so reading
 * desktop entries, walking folders and looking up types happen for real. File preferences come
 * from an in-memory store and the XDG folders from environment variables set for one test, so the
 * user's own settings play no part in those results. Expected ids are built from the same root as
 * the files: "app:" or "file:" followed by the full path.
 */
#include "Platform/LocalSources/LocalSourcesFactory.hpp"
#include "Platform/LocalSources/MimeFileTypeDescriptions.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::ScopedEnvironment;
using kestrovane::test::writeFile;

namespace {} // namespace

TEST(LocalSourcesTests, LoadsTheUsersApplicationsFromTheXdgFolders) {
    kestrovane::test::TemporaryDirectory root;
    const auto user = root.path() / "data-home/applications";
    const auto system = root.path() / "data/applications";
    writeFile(user / "editor.desktop", "[Desktop Entry]\nType=Application\nName=Zed Editor\nExec=zed %F\n");
    writeFile(system / "gimp.desktop", "[Desktop Entry]\nType=Application\nName=GIMP\nExec=gimp-2.10 %U\n");
    writeFile(system / "editor.desktop", "[Desktop Entry]\nType=Application\nName=System Editor\nExec=ed\n");
    // Both variables have to be set before the load below, because they decide which applications
    // folders it reads.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data-home").string());
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", (root.path() / "data").string());

    const auto commands = LocalSourcesFactory::loadApplicationCommands()();
    // The two editor.desktop files share a file name, so the user's entry hides the system one and
    // three files give two commands. GIMP comes first although it lies in the system folder, so
    // the user's folder does not simply lead the list.
    EXPECT_EQ(test::commandIDs(commands), (std::vector<std::string>{"app:" + (system / "gimp.desktop").string(),
                                                                    "app:" + (user / "editor.desktop").string()}));
    // The field code of "gimp-2.10 %U" is dropped, which leaves the program name "gimp-2.10" as a
    // keyword beside the file name.
    EXPECT_EQ(commands[0].search().keywords(), (std::vector<std::string>{"gimp.desktop", "gimp-2.10", "gimp"}));
}

TEST(LocalSourcesTests, SearchesFilesUnderTheStoredScopesWithTheWalker) {
    kestrovane::test::TemporaryDirectory root;
    writeFile(root.path() / "Notes/plan.txt", "text");
    writeFile(root.path() / "Notes/node_modules/plan.js");
    fs::create_directories(root.path() / "Planning");
    InMemoryUserDefaultsStore store;
    store.setString("fileSearch.searchScopes", root.path().string());
    store.setString("fileSearch.ignorePatterns", "node_modules");
    FakeClock clock;
    // Nothing is created at this database path, so the results have to come from walking the
    // scopes.
    const auto files = LocalSourcesFactory::fileSearch(FileSearchPreferencesClient::userDefaults(store), clock,
                                                       (root.path() / "no-plocate.db").string());

    // The spaces around the query are ignored. "Planning" matches as a folder and without regard
    // to case, while plan.js is left out because it lies under the ignored node_modules.
    const auto rows = files.search(" plan ", {});
    EXPECT_EQ(test::commandIDs(rows), (std::vector<std::string>{"file:" + (root.path() / "Notes/plan.txt").string(),
                                                                "file:" + (root.path() / "Planning").string()}));
    EXPECT_EQ(rows[1].presentation().accessory.text, "Folder");
    EXPECT_FALSE(rows[0].presentation().accessory.text.empty());
    // One letter is too short to search for, although plan.txt contains it.
    EXPECT_TRUE(files.search("p", {}).empty());

    // The scope stays the same and the same files object is asked again, so saved preferences take
    // effect without building a new search.
    files.preferences.save({false, {root.path().string()}, {}, false, true});
    EXPECT_TRUE(files.search("plan", {}).empty());
}

TEST(LocalSourcesTests, FindsFilesMadeAfterTheDatabaseUnderAHomeInsideATmpFolder) {
    kestrovane::test::TemporaryDirectory root;
    // The home itself lies below a folder named tmp. Ignore patterns must therefore be matched
    // below the scope: matched against the full path, they would hide the whole home and not just
    // home/tmp/budget-draft.ods.
    const auto home = root.path() / "x/tmp/home";
    writeFile(home / "Documents/budget-2023.ods");
    writeFile(home / "tmp/budget-draft.ods");
    const auto database = root.path() / "plocate.db";
    // The option "-l 0" turns off the visibility requirement in the database, and the quotes keep
    // a path with spaces in one piece.
    const auto command = "updatedb -l 0 -U '" + home.string() + "' -o '" + database.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Written after updatedb ran, so the database does not hold it and a lookup there alone would
    // miss it.
    writeFile(home / "Documents/budget-2024.ods");
    InMemoryUserDefaultsStore store;
    store.setString("fileSearch.searchScopes", home.string()); // the default ignore patterns stay
    FakeClock clock;
    const auto files =
        LocalSourcesFactory::fileSearch(FileSearchPreferencesClient::userDefaults(store), clock, database.string());

    EXPECT_EQ(test::commandIDs(files.search("budget", {})),
              (std::vector<std::string>{"file:" + (home / "Documents/budget-2023.ods").string(),
                                        "file:" + (home / "Documents/budget-2024.ods").string()}));
}

TEST(LocalSourcesTests, DescribesFileTypesFromTheMimeDatabase) {
    kestrovane::test::TemporaryDirectory root;
    writeFile(root.path() / "notes.txt", "plain words");
    const auto types = liveFileTypeDescriptionClient();
    // The wording depends on the MIME database of the machine, so just its presence is checked.
    EXPECT_TRUE(types.describe((root.path() / "notes.txt").string()).has_value());
}

TEST(LocalSourcesTests, SystemCommandsAreBuiltOnceAndStayTheSame) {
    const auto load = LocalSourcesFactory::loadSystemCommands();
    const auto first = load();
    // No environment is passed in, yet the count is fixed: a command the desktop cannot run stays
    // in the list with a reason.
    EXPECT_EQ(first.size(), 30u);
    EXPECT_EQ(load(), first);
}
