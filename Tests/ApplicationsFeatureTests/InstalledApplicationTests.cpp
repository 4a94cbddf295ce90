/*
 * Checks how an installed application becomes a launcher command: its id, title, icon path, search
 * keywords and launch action, and the order of a list of such commands. The entries are written as
 * positional initialisers, so the order of the fields matters in each of them.
 */
#include "ApplicationsFeature/InstalledApplication.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Reduces commands to their titles in the given order, so a sorting check can compare plain texts.
std::vector<std::string> titles(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands) {
        result.push_back(command.presentation().title);
    }
    return result;
}

} // namespace

TEST(InstalledApplicationMapperTests, TitlesKeywordsAndOrderFollowTheEntry) {
    const auto files = InstalledApplicationMapper::command({"/usr/share/applications/org.gnome.Nautilus.desktop",
                                                            "org.gnome.Nautilus.desktop",
                                                            "Dateien",
                                                            "Files",
                                                            "nautilus",
                                                            "org.gnome.Nautilus",
                                                            "Dateimanager",
                                                            {"Ordner", "Dateien", "nautilus"}});
    EXPECT_EQ(files.id(), "app:/usr/share/applications/org.gnome.Nautilus.desktop");
    EXPECT_EQ(files.presentation().title, "Dateien");
    EXPECT_EQ(files.presentation().accessory.text, "Application");
    EXPECT_EQ(files.presentation().icon.localPath, "/usr/share/applications/org.gnome.Nautilus.desktop");
    // Keywords equal to the title are left out, here "Dateien" from the entry's own list. Other
    // repeats stay, so "nautilus" appears twice, and "Files" isn't taken up.
    EXPECT_EQ(files.search().keywords(),
              (std::vector<std::string>{"org.gnome.Nautilus.desktop", "nautilus", "org.gnome.Nautilus", "Dateimanager",
                                        "Ordner", "nautilus"}));
    EXPECT_EQ(files.search().priority(), 40);
    EXPECT_EQ(files.execution(),
              (LauncherCommandExecution{
                  CommandAction::LaunchApplication{"/usr/share/applications/org.gnome.Nautilus.desktop"}, true}));

    // A title of blanks counts as missing and falls back to "zoom". The keywords equal to that
    // title and the empty texts then drop out, leaving just the file name.
    const auto blank =
        InstalledApplicationMapper::command({"/a/zoom.desktop", "zoom.desktop", "   ", "", "zoom", "zoom", "", {}});
    EXPECT_EQ(blank.presentation().title, "zoom");
    EXPECT_EQ(blank.search().keywords(), (std::vector<std::string>{"zoom.desktop"}));

    const auto sorted = InstalledApplicationMapper::commands({
        {"/a/zoom.desktop", "zoom.desktop", "Zoom", "Zoom", "zoom", "zoom", "", {}},
        {"/a/s1.desktop", "s1.desktop", "safari", "safari", "s", "s1", "", {}},
        {"/b/s2.desktop", "s2.desktop", "Safari", "Safari", "s", "s2", "", {}},
    });
    // Sorting ignores case: by plain byte order "Safari" and "Zoom" would both come before
    // "safari".
    EXPECT_EQ(titles(sorted), (std::vector<std::string>{"safari", "Safari", "Zoom"}));
}
