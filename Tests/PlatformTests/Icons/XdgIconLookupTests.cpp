/*
 * Checks the search for icon files in themes and the reading of the desktop's configured theme
 * name. The lookup tests share a small tree of themes in which each icon name is placed to be
 * found by one particular step: the theme, its parent, hicolor or a folder without a theme. The
 * setting test writes configuration files into an empty home folder and checks which of them
 * decides the name, or which default applies when there are none.
 */
#include "Platform/Icons/DesktopIconThemeSetting.hpp"
#include "Platform/Icons/XdgIconLookup.hpp"

#include "IconFixtures.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Two base folders as ~/.icons and a data folder would be, plus a pixmaps folder.
class XdgIconLookupTests : public ::testing::Test {
protected:
    // Fixture and Parent inherit from each other, so a search for a name that neither has must
    // notice the loop to come to an end. The 48x48 folder gives no Type, which the icon theme
    // specification treats as Threshold with a margin of 2.
    void SetUp() override {
        writeFile(share() / "Fixture/index.theme", "[Icon Theme]\nName=Fixture\nInherits=Parent\n"
                                                   "Directories=16x16/apps,48x48/apps,scalable/apps\n\n"
                                                   "[16x16/apps]\nSize=16\nType=Fixed\n\n"
                                                   "[48x48/apps]\nSize=48\n\n"
                                                   "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        writeFile(share() / "Parent/index.theme",
                  "[Icon Theme]\nInherits=Fixture\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        writeFile(share() / "hicolor/index.theme",
                  "[Icon Theme]\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Threshold\n");
        for (const auto* file : {"Fixture/16x16/apps/alpha.png", "Fixture/48x48/apps/alpha.png",
                                 "Parent/32x32/apps/gamma.png", "hicolor/32x32/apps/delta.png"}) {
            writePng(share() / file, 4, 4, qRgb(1, 2, 3));
        }
        writeFile(share() / "Fixture/scalable/apps/beta.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        // The home folder has no index.theme for Fixture, so this icon is found only if the
        // description under share is applied to the theme's folders in all bases.
        writePng(home() / "Fixture/48x48/apps/personal.png", 4, 4, qRgb(1, 2, 3));
        writePng(pixmaps() / "epsilon.png", 4, 4, qRgb(1, 2, 3));
        writePng(root.path() / "elsewhere/custom.png", 4, 4, qRgb(1, 2, 3));
    }

    std::filesystem::path home() const { return root.path() / "home/.icons"; }
    std::filesystem::path share() const { return root.path() / "share/icons"; }
    std::filesystem::path pixmaps() const { return root.path() / "pixmaps"; }

    // Home comes before share, and the pixmaps folder, which holds icons directly and no themes,
    // comes last.
    XdgIconLookup lookup(const std::string& theme) const {
        return XdgIconLookup({home().string(), share().string(), pixmaps().string()}, theme);
    }

    TemporaryDirectory root;
};

} // namespace

TEST_F(XdgIconLookupTests, FindsIconsThroughTheThemeItsParentsHicolorAndUnthemedFolders) {
    struct Case {
        std::string icon;
        int size;
        std::optional<std::filesystem::path> expected;
    };
    // When no folder fits the size, the nearest wins. At 40 the 16-pixel folder is 24 off and the
    // 48-pixel one, whose range starts at 46, only 6. Size 600 is beyond the scalable maximum of
    // 512 and delta at 64 is outside its range of 30 to 34, yet both are found as the closest
    // there is. An absolute path is used as it stands if the file exists, and a name containing
    // folders finds nothing.
    const std::vector<Case> cases = {
        {"alpha", 48, share() / "Fixture/48x48/apps/alpha.png"},
        {"alpha", 50, share() / "Fixture/48x48/apps/alpha.png"}, // within the threshold
        {"alpha", 16, share() / "Fixture/16x16/apps/alpha.png"},
        {"alpha", 24, share() / "Fixture/16x16/apps/alpha.png"}, // 8 pixels off, against 22
        {"alpha", 40, share() / "Fixture/48x48/apps/alpha.png"},
        {"beta", 600, share() / "Fixture/scalable/apps/beta.svg"},
        {"personal", 48, home() / "Fixture/48x48/apps/personal.png"},
        {"gamma", 32, share() / "Parent/32x32/apps/gamma.png"},
        {"delta", 64, share() / "hicolor/32x32/apps/delta.png"},
        {"epsilon", 32, pixmaps() / "epsilon.png"},
        {"alpha.png", 48, share() / "Fixture/48x48/apps/alpha.png"},
        {(root.path() / "elsewhere/custom.png").string(), 48, root.path() / "elsewhere/custom.png"},
        {(root.path() / "elsewhere/missing.png").string(), 48, std::nullopt},
        {"../Fixture/48x48/apps/alpha", 48, std::nullopt},
        {"missing", 48, std::nullopt},
        {"", 48, std::nullopt},
    };
    const auto icons = lookup("Fixture");
    for (const auto& testCase : cases) {
        const auto found = icons.iconFile(testCase.icon, testCase.size);
        // The expected path is turned into an optional string because that is what the lookup
        // returns, with empty meaning not found.
        const auto expected =
            testCase.expected ? std::optional<std::string>(testCase.expected->string()) : std::nullopt;
        EXPECT_EQ(found, expected) << testCase.icon << " at " << testCase.size;
    }
}

TEST_F(XdgIconLookupTests, MissingThemeStillFindsHicolorAndUnthemedIcons) {
    const auto icons = lookup("NotInstalled");
    EXPECT_EQ(icons.iconFile("delta", 32), (share() / "hicolor/32x32/apps/delta.png").string());
    EXPECT_EQ(icons.iconFile("epsilon", 32), (pixmaps() / "epsilon.png").string());
    // This icon exists only under Fixture, which a missing theme does not lead to.
    EXPECT_EQ(icons.iconFile("alpha", 32), std::nullopt);
}

TEST(DesktopIconThemeSettingTests, ReadsTheThemeTheDesktopConfigured) {
    struct Case {
        const char* name;
        std::vector<std::string> desktops;
        std::vector<std::pair<std::string, std::string>> files; // relative to the home folder
        std::string expected;
    };
    // The Theme key sits in the second section, so the reader has to get past General to reach it.
    const std::pair<std::string, std::string> kde{".config/kdeglobals", "[General]\nx=1\n[Icons]\nTheme=breeze-dark\n"};
    // The spaces around the equals sign are not part of the name.
    const std::pair<std::string, std::string> gtk3{".config/gtk-3.0/settings.ini",
                                                   "[Settings]\ngtk-icon-theme-name = Papirus\n"};
    const std::pair<std::string, std::string> gtk4{".config/gtk-4.0/settings.ini",
                                                   "[Settings]\ngtk-icon-theme-name=Papirus-Dark\n"};
    // This file has no sections and quotes its values; the quotes must be stripped to give Numix.
    const std::pair<std::string, std::string> gtk2{".gtkrc-2.0",
                                                   "gtk-theme-name=\"X\"\ngtk-icon-theme-name=\"Numix\"\n"};
    // On KDE its own file is read before the GTK ones, and elsewhere the GTK files win, with KDE's
    // file used when no GTK setting exists. The defaults apply only when no file names a theme,
    // and GNOME is recognised even as the second desktop in the list.
    const std::vector<Case> cases = {
        {"KDE reads its own settings first", {"KDE"}, {kde, gtk3}, "breeze-dark"},
        {"GTK settings elsewhere", {"GNOME"}, {kde, gtk3}, "Papirus"},
        {"GTK 4 before GTK 3", {"XFCE"}, {gtk3, gtk4}, "Papirus-Dark"},
        {"GTK 2 rc file", {}, {gtk2}, "Numix"},
        {"KDE settings on another desktop", {"LXQt"}, {kde}, "breeze-dark"},
        {"GNOME default", {"ubuntu", "GNOME"}, {}, "Adwaita"},
        {"KDE default", {"KDE"}, {}, "breeze"},
    };
    for (const auto& testCase : cases) {
        // A new home for each case keeps files written by an earlier one from deciding the result.
        TemporaryDirectory home;
        for (const auto& [file, contents] : testCase.files) {
            writeFile(home.path() / file, contents);
        }
        // The configuration folder and the home folder are given separately because the GTK 2 file
        // lies directly in the home folder.
        const DesktopIconThemeSetting setting{(home.path() / ".config").string(), home.path().string(),
                                              testCase.desktops};
        EXPECT_EQ(setting.themeName(), testCase.expected) << testCase.name;
    }
}
