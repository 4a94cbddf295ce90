#include "SettingsFeature/Views/CalculatorPaneAdapter.hpp"
#include "SettingsFeature/Views/ConfettiPaneAdapter.hpp"
#include "SettingsFeature/Views/GeneralPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::testing;

namespace {

class SettingsViewAdapterTests : public ::testing::Test {
protected:
    SettingsViewAdapterTests() {
        harness.installed = {extension("a"), extension("b")};
        harness.installed[1].title = "Team Calendar";
        harness.model->reloadSnapshot();
        adapter = std::make_unique<SettingsViewAdapter>(
            SettingsViewInputs{.model = *harness.model, .beep = [this] { ++beeps; }});
    }

    QStringList extensionIDs() const {
        QStringList ids;
        for (const auto& row : adapter->visibleExtensions()) {
            ids.append(row.selectionID);
        }
        return ids;
    }

    SettingsHarness harness;
    int beeps = 0;
    std::unique_ptr<SettingsViewAdapter> adapter;
};

} // namespace

TEST_F(SettingsViewAdapterTests, TheSidebarFiltersExtensionsAndSelectsByID) {
    EXPECT_EQ(extensionIDs(), (QStringList{"store-extension:a", "store-extension:b"}));
    adapter->setSearchText(QStringLiteral(" calendar"));
    EXPECT_EQ(extensionIDs(), QStringList{"store-extension:b"});
    adapter->select(QStringLiteral("pane:confetti"));
    EXPECT_EQ(adapter->selectionID(), "pane:confetti");
    EXPECT_EQ(adapter->detailPane(), "confetti");
    adapter->select(QStringLiteral("pane:nothing"));
    EXPECT_EQ(adapter->selectionID(), "pane:confetti");
    EXPECT_EQ(adapter->searchText(), " calendar");
}

TEST_F(SettingsViewAdapterTests, AnExtensionPageFollowsItsExtension) {
    adapter->select(QStringLiteral("store-extension:b"));
    EXPECT_EQ(adapter->detailPane(), "storeExtension");
    EXPECT_EQ(adapter->detailExtensionTitle(), "Team Calendar");
    harness.installed.pop_back();
    harness.model->reloadSnapshot();
    EXPECT_EQ(adapter->selectionID(), "pane:general");
    EXPECT_EQ(adapter->detailPane(), "general");
}

TEST_F(SettingsViewAdapterTests, UninstallAsksFirstAndCancelKeepsEverything) {
    adapter->select(QStringLiteral("store-extension:a"));
    adapter->requestRemoval(QStringLiteral("a"));
    EXPECT_TRUE(adapter->isConfirmingRemoval());
    EXPECT_EQ(adapter->removalTitle(), "Remove a?");
    adapter->cancelRemoval();
    EXPECT_FALSE(adapter->isConfirmingRemoval());
    EXPECT_EQ(harness.installed.size(), 2U);

    adapter->requestRemoval(QStringLiteral("a"));
    adapter->confirmRemoval();
    EXPECT_EQ(harness.installed.size(), 1U);
    EXPECT_EQ(adapter->selectionID(), "pane:general");
    EXPECT_FALSE(adapter->isConfirmingRemoval());
}

TEST_F(SettingsViewAdapterTests, GeneralShowsTheLoginItemAndTheHotKey) {
    auto& general = *adapter->general();
    EXPECT_EQ(general.hotKeyStatus(), "Ctrl+Space is active");
    EXPECT_FALSE(general.isLoginItemOn());
    harness.model->reload([] {});
    EXPECT_EQ(general.loginItemExplanation(), "Open Kestrovane automatically after signing in. Off.");
    general.setLoginItemEnabled(true);
    EXPECT_TRUE(general.isLoginItemOn());
    harness.loginFailure = "The autostart folder is read-only.";
    general.setLoginItemEnabled(false);
    EXPECT_EQ(general.loginItemExplanation(), "The autostart folder is read-only.");
    EXPECT_TRUE(general.isLoginItemExplanationError());
    EXPECT_TRUE(general.isLoginItemOn()) << "the switch shows what the system reports";
    EXPECT_FALSE(general.updatesAvailable());
    EXPECT_EQ(general.updatesUnavailableReason(), "Updates are not available in this build.");
    general.showShortcutSetup();
    general.resetOnboarding();
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"showShortcutSetup", "resetOnboarding"}));
}

TEST_F(SettingsViewAdapterTests, ConfettiShowsOffUntilSwitchedOnAndStoresRecordings) {
    auto& confetti = *adapter->confetti();
    int changes = 0;
    QObject::connect(&confetti, &ConfettiPaneAdapter::changed, [&changes] { ++changes; });
    EXPECT_EQ(confetti.shortcutText(), "Off");
    confetti.setShortcutEnabled(true);
    EXPECT_EQ(confetti.shortcutText(), "Shift+Super+C");
    confetti.setShortcut(40, 0x300);
    EXPECT_EQ(confetti.shortcutText(), "Ctrl+Shift+K");
    confetti.setShortcutEnabled(false);
    confetti.resetShortcut();
    EXPECT_TRUE(confetti.isShortcutEnabled());
    EXPECT_EQ(confetti.shortcutText(), "Shift+Super+C");
    EXPECT_GE(changes, 4);
    confetti.beep();
    EXPECT_EQ(beeps, 1);
}

TEST_F(SettingsViewAdapterTests, CalculatorTakesOnlyPlainPixelsFromOne) {
    auto& calculator = *adapter->calculator();
    EXPECT_EQ(calculator.remBasePixels(), "16");
    EXPECT_FALSE(calculator.setRemBasePixels(QStringLiteral("0")));
    EXPECT_FALSE(calculator.setRemBasePixels(QStringLiteral("2x")));
    EXPECT_EQ(calculator.remBasePixels(), "16");
    EXPECT_TRUE(calculator.setRemBasePixels(QStringLiteral("24")));
    EXPECT_EQ(calculator.remBasePixels(), "24");
    calculator.setColorDetectionEnabled(true);
    EXPECT_TRUE(calculator.isColorDetectionEnabled());
    EXPECT_EQ(std::count(harness.calls.begin(), harness.calls.end(), "calculatorPreferencesDidChange"), 2);
}
