/*
 * Writes small desktop entries into a temporary tree and checks which applications the catalogue
 * lists, under which ids and with which details. The fixture points an environment at that tree,
 * with a user, a local and a system folder searched in that order, so the machine's own
 * applications and settings play no part. Scanning a list of folders and finding a single id have
 * to agree, and one test compares them id by id. The list of folders derived from the environment
 * is tested separately, without touching the disk.
 */
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

// The name also serves as the command. Most of these programs exist nowhere in the tree and their
// entries are still listed, so a missing Exec program alone does not hide an entry. Extra lines
// land in the same group and need their own line ends.
std::string desktopEntry(const std::string& name, const std::string& extra = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name + " %U\n" + extra;
}

class DesktopApplicationCatalogTests : public ::testing::Test {
protected:
    DesktopApplicationCatalogTests() {
        environment.home = (root.path() / "home").string();
        environment.dataHome = (root.path() / "home/.local/share").string();
        environment.dataDirectories = {(root.path() / "usr/local/share").string(),
                                       (root.path() / "usr/share").string()};
        // The desktop decides the OnlyShowIn and NotShowIn cases, the locale the translated names,
        // and the search path below the TryExec cases.
        environment.currentDesktops = {"XFCE"};
        environment.messagesLocale = "de_DE.UTF-8";
        environment.executableSearchPath = {(root.path() / "bin").string()};
    }

    fs::path user() const { return root.path() / "home/.local/share/applications"; }
    fs::path local() const { return root.path() / "usr/local/share/applications"; }
    fs::path system() const { return root.path() / "usr/share/applications"; }

    std::vector<std::string> scannedIDs() const {
        std::vector<std::string> ids;
        // The order is the precedence: an id in an earlier folder shadows the same id in the later
        // ones.
        const std::vector<std::string> directories = {user().string(), local().string(), system().string()};
        for (const auto& application : DesktopApplicationCatalog::scan(directories, environment)) {
            ids.push_back(application.desktopFileID);
        }
        return ids;
    }

    kestrovane::test::TemporaryDirectory root;
    XdgEnvironment environment;
};

} // namespace

TEST_F(DesktopApplicationCatalogTests, FirstEntryPerIdDecidesBeforeHidingRulesApply) {
    writeFile(system() / "editor.desktop", desktopEntry("Editor"));
    writeFile(user() / "editor.desktop", desktopEntry("Editor", "Hidden=true\n"));
    writeFile(system() / "viewer.desktop", desktopEntry("Viewer"));
    writeFile(local() / "viewer.desktop", desktopEntry("Viewer", "NoDisplay=true\n"));
    writeFile(system() / "mail.desktop", desktopEntry("Mail"));
    writeFile(user() / "mail.desktop", desktopEntry("My Mail"));

    // The user's hidden editor and the local viewer marked NoDisplay are the first entries for
    // their ids, so they remove the visible system ones instead of letting them through.
    EXPECT_EQ(scannedIDs(), (std::vector<std::string>{"mail.desktop"}));
    // Without the local folder nothing shadows the system viewer, so it appears beside the user's
    // mail entry.
    const auto applications =
        DesktopApplicationCatalog::scan(std::vector<std::string>{user().string(), system().string()}, environment);
    ASSERT_EQ(applications.size(), 2u);
    EXPECT_EQ(applications[0].name, "My Mail");
    EXPECT_EQ(applications[0].path, (user() / "mail.desktop").string());
}

TEST_F(DesktopApplicationCatalogTests, AppliesTypeDesktopFiltersAndTryExec) {
    fs::create_directories(root.path() / "bin");
    writeFile(root.path() / "bin/present", "#!/bin/sh\n");
    // TryExec asks for a program that can be run, so the file needs its execute permission.
    fs::permissions(root.path() / "bin/present", fs::perms::owner_all);
    writeFile(system() / "link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://a.b\n");
    writeFile(system() / "xfce-only.desktop", desktopEntry("XfceOnly", "OnlyShowIn=GNOME;XFCE;\n"));
    writeFile(system() / "kde-only.desktop", desktopEntry("KdeOnly", "OnlyShowIn=KDE;\n"));
    writeFile(system() / "not-xfce.desktop", desktopEntry("NotXfce", "NotShowIn=XFCE;\n"));
    writeFile(system() / "tryexec-missing.desktop", desktopEntry("Gone", "TryExec=absent-program\n"));
    writeFile(system() / "tryexec-present.desktop", desktopEntry("There", "TryExec=present\n"));
    writeFile(system() / "no-exec.desktop", "[Desktop Entry]\nType=Application\nName=NoExec\n");
    writeFile(system() / "broken-exec.desktop", "[Desktop Entry]\nType=Application\nName=B\nExec=\"open\n");
    writeFile(system() / "README", "not an entry");

    // The rest drop out for a reason each: a type other than Application, a desktop list that
    // rules out XFCE, a TryExec program that is absent, no Exec line, an Exec line with an
    // unclosed quote, and a name without the .desktop ending. OnlyShowIn passes when any item of
    // its list is the current desktop.
    EXPECT_EQ(scannedIDs(), (std::vector<std::string>{"tryexec-present.desktop", "xfce-only.desktop"}));
}

TEST_F(DesktopApplicationCatalogTests, BuildsSubfolderIdsLocalizedNamesAndLaunchDetails) {
    // A folder becomes part of the id with a dash, so "kde4/foo.desktop" is "kde4-foo.desktop",
    // while the file stem stays "foo".
    writeFile(system() / "kde4/foo.desktop",
              desktopEntry("Foo", "Name[de]=Fuu\nTerminal=true\nPath=/srv/work\nIcon=foo\n"));
    writeFile(user() / "kde4-foo.desktop", desktopEntry("Shadow", "Hidden=true\n"));
    writeFile(system() / "org.gnome.Bar.desktop",
              "[Desktop Entry]\nType=Application\nName=Bar\nExec=/usr/bin/bar-app --new %F\n");

    EXPECT_EQ(scannedIDs(), (std::vector<std::string>{"org.gnome.Bar.desktop"}));
    // Leaves out the user folder, whose flat "kde4-foo.desktop" hides the nested system entry by
    // sharing its id.
    const auto applications = DesktopApplicationCatalog::scan(std::vector<std::string>{system().string()}, environment);
    ASSERT_EQ(applications.size(), 2u);
    // Foo comes before Bar because the ids, not the names, are in order: "kde4-foo" precedes
    // "org.gnome.Bar".
    const auto& foo = applications[0];
    EXPECT_EQ(foo.desktopFileID, "kde4-foo.desktop");
    // The locale is de_DE.UTF-8 and the entry offers only "de", so the language alone is enough to
    // match.
    EXPECT_EQ(foo.localizedName, "Fuu");
    EXPECT_EQ(foo.name, "Foo");
    EXPECT_TRUE(foo.terminal);
    EXPECT_EQ(foo.workingDirectory, "/srv/work");
    EXPECT_EQ(foo.fileStem(), "foo");
    const auto& bar = applications[1];
    EXPECT_EQ(bar.executableName(), "bar-app");
    // The %F field is replaced by the files, and a path with a space stays a single argument.
    EXPECT_EQ(bar.commandLine({"/a b.txt"}), (std::vector<std::string>{"/usr/bin/bar-app", "--new", "/a b.txt"}));
    EXPECT_FALSE(bar.terminal);
    EXPECT_FALSE(bar.workingDirectory.has_value());
}

// One id is looked up without a scan, yet answers as the scan would: the first folder
// with the id decides, subfolders make ids, and a folder comes before a dashed file.
TEST_F(DesktopApplicationCatalogTests, FindsAnIdAsTheScanListsIt) {
    writeFile(system() / "editor.desktop", desktopEntry("Editor"));
    writeFile(user() / "editor.desktop", desktopEntry("Editor", "Hidden=true\n"));
    writeFile(system() / "mail.desktop", desktopEntry("Mail"));
    writeFile(user() / "mail.desktop", desktopEntry("My Mail"));
    writeFile(system() / "kde4/foo.desktop", desktopEntry("Foo"));
    // This file and "web/browser.desktop" in the same folder yield the same id, and the system
    // folder offers it a third time.
    writeFile(local() / "web-browser.desktop", desktopEntry("Dashed file"));
    writeFile(local() / "web/browser.desktop", desktopEntry("In a folder"));
    writeFile(system() / "web-browser.desktop", desktopEntry("Later folder"));
    writeFile(system() / "kde-only.desktop", desktopEntry("KdeOnly", "OnlyShowIn=KDE;\n"));
    const std::vector<std::string> directories = {user().string(), local().string(), system().string()};
    const auto scanned = DesktopApplicationCatalog::scan(directories, environment);

    // Besides ids that are listed, this asks for a hidden one, one filtered out by desktop, one
    // that exists nowhere, a bare folder name, an ending without a name, and "foo.desktop", which
    // exists only inside a subfolder and so under another id.
    for (const std::string id : {"editor.desktop", "mail.desktop", "kde4-foo.desktop", "web-browser.desktop",
                                 "kde-only.desktop", "absent.desktop", "kde4", ".desktop", "foo.desktop"}) {
        SCOPED_TRACE(id);
        const auto found = DesktopApplicationCatalog::find(id, directories, environment);
        const auto listed = std::find_if(scanned.begin(), scanned.end(),
                                         [&id](const DesktopApplication& app) { return app.desktopFileID == id; });
        // Must stop the test on a mismatch, because the lines below dereference the scan's
        // iterator, which would be the end when only the lookup found something.
        ASSERT_EQ(found.has_value(), listed != scanned.end());
        if (found) {
            EXPECT_EQ(found->path, listed->path);
            EXPECT_EQ(found->name, listed->name);
        }
    }
    // The loop only proves that both ways agree, so this pins down which of the three candidates
    // they agree on.
    EXPECT_EQ(DesktopApplicationCatalog::find("web-browser.desktop", directories, environment)->name, "In a folder");
}

TEST(XdgEnvironmentTests, ListsTheUserFolderFirstThenDataFoldersThenFlatpakAndSnapExports) {
    XdgEnvironment environment;
    environment.home = "/home/al";
    environment.dataHome = "/home/al/.local/share";
    // The trailing slash makes "/usr/share/" and "/usr/share" differ as text, yet they must give
    // one folder, at the place of the first. The Flatpak folder under the user's data home and the
    // snap folder are not in this list and are added at the end.
    environment.dataDirectories = {"/usr/share/", "/var/lib/flatpak/exports/share", "/usr/share"};
    EXPECT_EQ(environment.applicationDirectories(),
              (std::vector<std::string>{"/home/al/.local/share/applications", "/usr/share/applications",
                                        "/var/lib/flatpak/exports/share/applications",
                                        "/home/al/.local/share/flatpak/exports/share/applications",
                                        "/var/lib/snapd/desktop/applications"}));
}

// The catalogue benchmark scans 50,000 entries and reports the memory it takes.
TEST_F(DesktopApplicationCatalogTests, ScansThousandsOfEntriesAndSkipsAHugeOne) {
    // An output file stream does not create missing folders, so the folder has to exist before the
    // loop.
    fs::create_directories(system());
    for (int index = 0; index < 5'000; ++index) {
        // The stream is a temporary, so each file is flushed and closed at the end of its
        // statement, before the scan reads it and without piling up open files.
        std::ofstream(system() / ("app" + std::to_string(index) + ".desktop"))
            << desktopEntry("app" + std::to_string(index));
    }
    // Ten megabytes of keywords: no hand-written entry is that large, so it is not read at all.
    writeFile(user() / "huge.desktop", desktopEntry("Huge", "Keywords=" + std::string(10 << 20, 'k') + "\n"));

    const auto ids = scannedIDs();
    // Every small entry has an id of its own, so none may be lost. The huge one is well formed and
    // lies in the first folder, which leaves its size as the reason for its absence.
    EXPECT_EQ(ids.size(), 5'000U);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "huge.desktop"), 0);
}
