/*
 * Exercises the choice of a default application for a MIME type and the lookup of desktop entries,
 * all against files in a temporary directory. The fixture's environment points the home, data and
 * config folders into that directory, and its helpers write entries and lists there. Each test
 * adds files step by step and asks again, so a later expectation rests on what earlier lines of
 * the same test have written.
 */
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

class XdgDefaultApplicationsTest : public ::testing::Test {
protected:
    // The fields follow the declaration order that designated initializers demand. The paths are
    // the same on every call, so only the files on disk change an answer.
    XdgEnvironment environment() const {
        const auto root = folder.path().string();
        return {.home = root,
                .dataHome = root + "/data",
                .dataDirectories = {root + "/system"},
                .currentDesktops = {"GNOME"},
                .messagesLocale = {},
                .executableSearchPath = {},
                .configHome = root + "/config",
                .configDirectories = {root + "/xdg"}};
    }
    // Entries go to the system data folder, not to dataHome, so a test can later put a more
    // important one in front of them.
    void install(const std::string& id) const {
        test::writeFile(folder.path() / "system/applications" / id, "[Desktop Entry]\nType=Application\n");
    }
    // The defaults are one "type=id;id;" line. Writing the same path twice would replace the list,
    // not extend it.
    void list(const std::string& relativePath, const std::string& defaults) const {
        test::writeFile(folder.path() / relativePath, "[Default Applications]\n" + defaults + "\n");
    }

    test::TemporaryDirectory folder;
};

TEST_F(XdgDefaultApplicationsTest, TheFirstInstalledDefaultOfTheMostImportantListWins) {
    install("rhythmbox.desktop");
    install("vlc.desktop");
    list("system/applications/mimeapps.list", "audio/mpeg=vlc.desktop;");
    EXPECT_EQ(XdgDefaultApplications::defaultApplicationID(environment(), "audio/mpeg"), "vlc.desktop");

    // A list in a config folder outranks the one beside the system entries. Its first id has no
    // entry file, so the search passes over missing.desktop and takes rhythmbox.desktop.
    list("xdg/mimeapps.list", "audio/mpeg=missing.desktop;rhythmbox.desktop;");
    EXPECT_EQ(XdgDefaultApplications::defaultApplicationID(environment(), "audio/mpeg"), "rhythmbox.desktop");

    // The prefix is the current desktop "GNOME" in lower case. The value has no closing semicolon
    // and must still be read as one id.
    list("config/gnome-mimeapps.list", "audio/mpeg=vlc.desktop");
    EXPECT_EQ(XdgDefaultApplications::defaultApplicationID(environment(), "audio/mpeg"), "vlc.desktop");
    EXPECT_EQ(XdgDefaultApplications::defaultApplicationID(environment(), "video/mp4"), std::nullopt);
}

TEST_F(XdgDefaultApplicationsTest, AnEntryIsFoundInTheFirstFolderThatHasIt) {
    install("firefox-esr.desktop");
    const auto system = (folder.path() / "system/applications/firefox-esr.desktop").string();
    EXPECT_EQ(XdgDefaultApplications::entryPath(environment(), "firefox-esr.desktop"), system);

    // Both folders now hold the entry, and the one in dataHome comes before the system one.
    test::writeFile(folder.path() / "data/applications/firefox-esr.desktop", "[Desktop Entry]\n");
    EXPECT_EQ(XdgDefaultApplications::entryPath(environment(), "firefox-esr.desktop"),
              (folder.path() / "data/applications/firefox-esr.desktop").string());
    // None of these may give a path: an id without the .desktop ending, an empty one, and one that
    // climbs out of the folder with "..".
    for (const auto* id : {"com.apple.Safari", "", "../system/applications/firefox-esr.desktop"}) {
        EXPECT_EQ(XdgDefaultApplications::entryPath(environment(), id), std::nullopt) << id;
    }
}

// The application the desktop's opener takes: the default, else an added association,
// else the first installed one the MIME cache lists.
TEST_F(XdgDefaultApplicationsTest, TheOpenersApplicationIsTheDefaultAnAddedAssociationOrTheCachedOne) {
    const auto folders = "inode/directory";
    EXPECT_EQ(XdgDefaultApplications::applicationFor(environment(), folders), std::nullopt);
    install("pcmanfm.desktop");
    test::writeFile(folder.path() / "system/applications/mimeinfo.cache",
                    "[MIME Cache]\ninode/directory=missing.desktop;pcmanfm.desktop;\n");
    EXPECT_EQ(XdgDefaultApplications::applicationFor(environment(), folders), "pcmanfm.desktop");
    EXPECT_EQ(XdgDefaultApplications::applicationFor(environment(), "text/plain"), std::nullopt);

    install("mousepad.desktop");
    // The cache still names pcmanfm.desktop, so this shows that an added association goes before
    // it. The list helper does not serve here, because it writes only the default section.
    test::writeFile(folder.path() / "config/mimeapps.list",
                    "[Added Associations]\ninode/directory=mousepad.desktop;\n");
    EXPECT_EQ(XdgDefaultApplications::applicationFor(environment(), folders), "mousepad.desktop");
    install("thunar.desktop");
    // The default stands in the less important config folder and still beats the association in
    // configHome: the kind of section counts before the rank of the folder.
    list("xdg/mimeapps.list", "inode/directory=thunar.desktop");
    EXPECT_EQ(XdgDefaultApplications::applicationFor(environment(), folders), "thunar.desktop");
}

} // namespace
} // namespace kestrovane
