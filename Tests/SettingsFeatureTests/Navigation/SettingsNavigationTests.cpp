/*
 * Checks the state behind the settings window: the sidebar selection, the sub-page open within it,
 * the search text and the extension waiting for its removal to be confirmed. Selecting a row leads
 * back to the root of its page, so a sub-page has to be opened after the selection. Removal takes
 * two steps, a request that stores the candidate and a confirmation that hands it to a callback.
 * The last test maps a selection to the content to show.
 */
#include "SettingsFeature/Navigation/SettingsNavigation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

namespace {

StoreInstalledExtension navigationExtension(std::string id) {
    StoreInstalledExtension result;
    // The title is built before the ID is moved away; the other way round it would read a
    // moved-from string.
    result.title = "Title of " + id;
    result.id = std::move(id);
    return result;
}

const SettingsDetailRoute commandPreferences{SettingsDetailRoute::StoreCommandPreferences{"a", "search"}};
const SettingsDetailRoute enabledCalendars{SettingsDetailRoute::EnabledCalendars{}};

// GoogleTest builds a new fixture for each test, so all of them start from extensions "a" and "b"
// and a count of 0. The members depend on their order: navigation is constructed from the list
// above it, and the connection is destroyed before the counter and the signal it uses.
class SettingsNavigationTests : public ::testing::Test {
protected:
    std::vector<StoreInstalledExtension> installed{navigationExtension("a"), navigationExtension("b")};
    SettingsNavigation navigation{installed};
    int changes = 0;
    SignalConnection connection = navigation.changed.connect([this] { ++changes; });
};

} // namespace

TEST_F(SettingsNavigationTests, ANewWindowShowsGeneralAtItsRoot) {
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::pane(SettingsPane::general));
    EXPECT_TRUE(navigation.detailRoute().isRoot());
    EXPECT_FALSE(navigation.isBackEnabled());
    EXPECT_EQ(navigation.searchText(), "");
    EXPECT_EQ(navigation.removalCandidate(), std::nullopt);
}

TEST_F(SettingsNavigationTests, BackReturnsToThePaneAndIsOnlyEnabledOnASubPage) {
    navigation.select(SettingsSidebarSelection::pane(SettingsPane::calendar));
    // Set after select(), which would otherwise close the sub-page again.
    navigation.setDetailRoute(enabledCalendars);
    EXPECT_TRUE(navigation.isBackEnabled());
    navigation.back();
    EXPECT_TRUE(navigation.detailRoute().isRoot());
    EXPECT_FALSE(navigation.isBackEnabled());
    // Going back closes the sub-page only; the selected pane stays.
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::pane(SettingsPane::calendar));
}

TEST_F(SettingsNavigationTests, ChoosingAnyRowShowsItsPageAtTheRoot) {
    struct Case {
        SettingsSidebarSelection from;
        SettingsDetailRoute route;
        SettingsSidebarSelection to;
    };
    const std::vector<Case> cases = {
        {SettingsSidebarSelection::pane(SettingsPane::calendar), enabledCalendars,
         SettingsSidebarSelection::pane(SettingsPane::media)},
        {SettingsSidebarSelection::storeExtension("a"), commandPreferences,
         SettingsSidebarSelection::storeExtension("b")},
        // The same row again also leaves the sub-page.
        {SettingsSidebarSelection::pane(SettingsPane::calendar), enabledCalendars,
         SettingsSidebarSelection::pane(SettingsPane::calendar)},
    };
    // The cases share one navigation object. Selecting the starting row first clears what the case
    // before left behind.
    for (const auto& entry : cases) {
        navigation.select(entry.from);
        navigation.setDetailRoute(entry.route);
        navigation.select(entry.to);
        EXPECT_EQ(navigation.selection(), entry.to);
        EXPECT_TRUE(navigation.detailRoute().isRoot()) << entry.to.id();
    }
}

TEST_F(SettingsNavigationTests, SearchingNeverChangesTheSelection) {
    navigation.select(SettingsSidebarSelection::storeExtension("a"));
    navigation.setDetailRoute(commandPreferences);
    navigation.setSearchText("audio");
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::storeExtension("a"));
    // The open sub-page survives the search as well as the selection does.
    EXPECT_EQ(navigation.detailRoute(), commandPreferences);
    EXPECT_EQ(navigation.searchText(), "audio");
}

TEST_F(SettingsNavigationTests, ASelectedExtensionThatVanishesSelectsGeneral) {
    navigation.select(SettingsSidebarSelection::storeExtension("a"));
    navigation.setDetailRoute(commandPreferences);
    // The list is a new one with the same IDs, so the comparison must go by ID for the sub-page to
    // stay open.
    navigation.installedExtensionsChanged({navigationExtension("a"), navigationExtension("b")});
    EXPECT_EQ(navigation.detailRoute(), commandPreferences) << "the same ids change nothing";
    // Without "a" the selection has no target, and its sub-page must close along with it.
    navigation.installedExtensionsChanged({navigationExtension("b")});
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::pane(SettingsPane::general));
    EXPECT_TRUE(navigation.detailRoute().isRoot());
}

TEST_F(SettingsNavigationTests, AnotherExtensionVanishingKeepsTheSelection) {
    navigation.select(SettingsSidebarSelection::storeExtension("a"));
    navigation.installedExtensionsChanged({navigationExtension("a")});
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::storeExtension("a"));
}

TEST_F(SettingsNavigationTests, ConfirmedUninstallRemovesTheExtensionAndSelectsGeneral) {
    navigation.select(SettingsSidebarSelection::storeExtension("a"));
    // The request only records the candidate. Nothing is removed until confirmRemoval() calls its
    // callback.
    navigation.requestRemoval(installed[0]);
    ASSERT_TRUE(navigation.removalCandidate().has_value());
    std::vector<std::string> removed;
    navigation.confirmRemoval([&removed](const StoreInstalledExtension& item) { removed.push_back(item.id); });
    EXPECT_EQ(removed, std::vector<std::string>{"a"});
    // The selection moves to General on confirmation, without waiting for
    // installedExtensionsChanged() to report a new list.
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::pane(SettingsPane::general));
    EXPECT_EQ(navigation.removalCandidate(), std::nullopt);
    // The first confirmation used up the candidate, so this callback is not called and a repeated
    // confirmation cannot remove twice.
    navigation.confirmRemoval([&removed](const StoreInstalledExtension& item) { removed.push_back(item.id); });
    EXPECT_EQ(removed.size(), 1U) << "nothing left to confirm";
}

TEST_F(SettingsNavigationTests, CancelledUninstallRemovesNothingAndKeepsTheSelection) {
    navigation.select(SettingsSidebarSelection::storeExtension("a"));
    navigation.requestRemoval(installed[0]);
    navigation.cancelRemoval();
    EXPECT_EQ(navigation.removalCandidate(), std::nullopt);
    EXPECT_EQ(navigation.selection(), SettingsSidebarSelection::storeExtension("a"));
}

TEST_F(SettingsNavigationTests, OnlyChangesNotify) {
    // This call and the three after it ask for what already holds in a new window: empty search
    // text, the root page, General selected and no removal candidate.
    navigation.setSearchText("");
    navigation.back();
    navigation.select(SettingsSidebarSelection::pane(SettingsPane::general));
    navigation.cancelRemoval();
    EXPECT_EQ(changes, 0);
    navigation.select(SettingsSidebarSelection::pane(SettingsPane::confetti));
    EXPECT_EQ(changes, 1);
}

TEST_F(SettingsNavigationTests, DetailContentFollowsTheSelection) {
    EXPECT_EQ(settingsDetailContent(SettingsSidebarSelection::pane(SettingsPane::confetti), installed),
              SettingsDetailContent(SettingsPane::confetti));
    // A known ID gives the installed extension itself as content, not just its ID.
    EXPECT_EQ(settingsDetailContent(SettingsSidebarSelection::storeExtension("b"), installed),
              SettingsDetailContent(installed[1]));
    // An ID that is not installed shows General, so a selection that has gone stale still has
    // content.
    EXPECT_EQ(settingsDetailContent(SettingsSidebarSelection::storeExtension("gone"), installed),
              SettingsDetailContent(SettingsPane::general));
}
