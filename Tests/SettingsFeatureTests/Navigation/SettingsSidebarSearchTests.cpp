/*
 * Checks which rows the settings sidebar shows for a search text, and how a selected row is turned
 * into text and back. The search cases are tables of a typed text and the rows expected in order,
 * and each failure prints the text that caused it. Panes and extensions have separate tables
 * because their matching differs: spaces at the edges count for panes and are dropped for
 * extensions. The last two tests pin the selection IDs and the names, titles and symbols of the
 * panes.
 */
#include "SettingsFeature/Navigation/SettingsSidebarSearch.hpp"
#include "SettingsFeature/Navigation/SettingsSidebarSelection.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kestrovane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

StoreInstalledExtension extension(std::string id, std::string title, std::string packageName,
                                  std::optional<std::string> author, std::string description) {
    StoreInstalledExtension result;
    result.id = std::move(id);
    result.title = std::move(title);
    result.packageName = std::move(packageName);
    result.author = std::move(author);
    result.description = std::move(description);
    return result;
}

std::vector<std::string> ids(const std::vector<StoreInstalledExtension>& extensions) {
    std::vector<std::string> result;
    for (const auto& item : extensions) {
        result.push_back(item.id);
    }
    return result;
}

// Joined for the search, the first reads "Team Calendar team-calendar ana Shows meetings". The
// second has no author, so an empty part stays between its package name and its description.
const std::vector<StoreInstalledExtension> installed = {
    extension("cal", "Team Calendar", "team-calendar", "ana", "Shows meetings"),
    extension("notes", "Notes", "quick-notes", std::nullopt, "Write things down"),
};

} // namespace

// A pane matches when its title contains the typed text, whatever the case. "media" finds nothing
// because that pane is titled "Audio", and "corners calc" finds nothing because titles are not
// joined across panes. " calendar" fails on its leading space, while "file " fits inside "File
// Search". Text made only of white space counts as no search.
TEST(SettingsSidebarSearchTests, PanesMatchTheirTitleAsTyped) {
    struct Case {
        std::string searchText;
        std::vector<SettingsPane> panes;
    };
    const std::vector<Case> cases = {
        {"", {allSettingsPanes.begin(), allSettingsPanes.end()}},
        {" \n\t ", {allSettingsPanes.begin(), allSettingsPanes.end()}},
        {"AUDIO", {SettingsPane::media}},
        {"media", {}},
        {"hot", {SettingsPane::hotCorners}},
        {"corners calc", {}},
        {" calendar", {}},
        {"file ", {SettingsPane::fileSearch}},
        {"c",
         {SettingsPane::clipboard, SettingsPane::hotCorners, SettingsPane::calculator, SettingsPane::calendar,
          SettingsPane::fileSearch, SettingsPane::confetti}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(SettingsSidebarSearch::visiblePanes(entry.searchText), entry.panes) << entry.searchText;
    }
}

// Here " calendar" does match, because the ends of the text are trimmed first. Spaces inside it
// still count: "notes quick-notes  write" needs both of its spaces to step over the missing
// author.
TEST(SettingsSidebarSearchTests, ExtensionsMatchTheirJoinedTextTrimmed) {
    struct Case {
        std::string searchText;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"   ", {"cal", "notes"}},
        {" calendar", {"cal"}},
        {"calendar team", {"cal"}},              // end of the title, a space, the package name
        {"notes quick-notes  write", {"notes"}}, // no author: two spaces
        {"ANA", {"cal"}},
        {"meetings", {"cal"}},
        {"media", {}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ids(SettingsSidebarSearch::visibleExtensions(entry.searchText, installed)), entry.ids)
            << entry.searchText;
    }
}

TEST(SettingsSidebarSearchTests, SelectionIDsNameThePaneOrTheExtension) {
    EXPECT_EQ(SettingsSidebarSelection::pane(SettingsPane::calendar).id(), "pane:calendar");
    EXPECT_EQ(SettingsSidebarSelection::pane(SettingsPane::fileSearch).id(), "pane:fileSearch");
    EXPECT_EQ(SettingsSidebarSelection::storeExtension("abc").id(), "store-extension:abc");
    // Going through the whole pane list means a pane added later must also survive the way to its
    // ID and back.
    for (const auto pane : allSettingsPanes) {
        const auto selection = SettingsSidebarSelection::pane(pane);
        EXPECT_EQ(SettingsSidebarSelection::fromID(selection.id()), selection);
    }
    EXPECT_EQ(SettingsSidebarSelection::fromID("store-extension:abc"), SettingsSidebarSelection::storeExtension("abc"));
    // An ID needs both a known prefix and a known pane name, so a bare "general" is refused
    // although a pane has that title.
    EXPECT_EQ(SettingsSidebarSelection::fromID("pane:unknown"), std::nullopt);
    EXPECT_EQ(SettingsSidebarSelection::fromID("general"), std::nullopt);
}

TEST(SettingsSidebarSearchTests, PanesHaveTheirNamesTitlesAndDrawnSymbols) {
    std::set<std::string> symbols;
    std::vector<std::string> titles;
    for (const auto pane : allSettingsPanes) {
        EXPECT_EQ(settingsPane(name(pane)), pane);
        symbols.insert(std::string(style(pane).systemImage));
        titles.emplace_back(style(pane).title);
    }
    // The titles come in the order of allSettingsPanes, so reordering the panes fails here too.
    EXPECT_THAT(titles, ElementsAre("General", "Clipboard", "Hot Corners", "Calculator", "Calendar", "File Search",
                                    "Audio", "Confetti"));
    // The lookup goes by name, not by title, and is case-sensitive: "media" finds the pane titled
    // "Audio", "Media" finds none.
    EXPECT_EQ(settingsPane("media"), SettingsPane::media);
    EXPECT_EQ(settingsPane("Media"), std::nullopt);
    // These symbols do not come from a pane's style, so they are added by hand to be checked with
    // the rest.
    symbols.insert({"gearshape.fill", "chevron.left", "chevron.up.chevron.down", "app"});
    EXPECT_THAT(kestrovane::test::symbolsWithoutDrawing(symbols), IsEmpty());
}
