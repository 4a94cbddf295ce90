#include "SettingsFeature/Views/AudioPaneAdapter.hpp"
#include "SettingsFeature/Views/CalendarPaneAdapter.hpp"
#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/FileSearchPaneAdapter.hpp"
#include "SettingsFeature/Views/HotCornersPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsControlValues.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

class FeaturePaneAdapterTests : public ::testing::Test {
protected:
    FeaturePaneAdapterTests() { makeAdapter(); }

    void makeAdapter() {
        adapter = std::make_unique<SettingsViewAdapter>(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    }

    [[nodiscard]] long count(const std::string& call) const {
        return std::count(harness.calls.begin(), harness.calls.end(), call);
    }

    SettingsHarness harness;
    std::unique_ptr<SettingsViewAdapter> adapter;
};

SettingsCalendarDescriptor calendar(std::string id, std::string title, std::string source) {
    return {.id = std::move(id), .title = std::move(title), .sourceTitle = std::move(source), .color = {1, 0, 0, 1}};
}

QStringList calendarTitles(const QList<SettingsCalendarGroupRow>& groups) {
    QStringList titles;
    for (const auto& group : groups) {
        for (const auto& each : group.calendars) {
            titles.append(group.source + "/" + each.title + "=" + (each.isOn ? "on" : "off"));
        }
    }
    return titles;
}

MediaKeyForwardingApplication player(std::string name, std::string id) {
    MediaKeyForwardingApplication result;
    result.displayName = std::move(name);
    result.bundleIdentifier = std::move(id);
    return result;
}

} // namespace

TEST_F(FeaturePaneAdapterTests, EachCalendarPageReloadsUntilItGoesAndTheRouteOpensTheCalendarList) {
    auto& calendarPane = *adapter->calendar();
    const auto rootPage = calendarPane.pageAppeared();
    EXPECT_TRUE(calendarPane.isLoading());
    calendarPane.showEnabledCalendars();
    EXPECT_TRUE(calendarPane.isShowingEnabledCalendars());
    EXPECT_TRUE(adapter->isBackEnabled());
    // The new page starts before the old one goes; the old one's reload is dropped.
    calendarPane.pageAppeared();
    calendarPane.pageDisappeared(rootPage);
    ASSERT_EQ(harness.pendingCalendars.size(), 2U);
    harness.pendingCalendars[0]({calendar("stale", "Stale", "")});
    EXPECT_FALSE(calendarPane.hasCalendars());
    EXPECT_TRUE(calendarPane.isLoading());
    harness.pendingCalendars[1](
        {calendar("w", "Work", "beta"), calendar("h", "home", "beta"), calendar("t", "Team", "Alpha")});
    EXPECT_FALSE(calendarPane.isLoading());
    EXPECT_EQ(calendarTitles(calendarPane.calendarGroups()),
              (QStringList{"Alpha/Team=on", "beta/home=on", "beta/Work=on"}));
    calendarPane.setCalendarEnabled(QStringLiteral("h"), false);
    EXPECT_EQ(calendarTitles(calendarPane.calendarGroups()),
              (QStringList{"Alpha/Team=on", "beta/home=off", "beta/Work=on"}));
    adapter->back();
    EXPECT_FALSE(calendarPane.isShowingEnabledCalendars());

    EXPECT_EQ(calendarPane.accessControl(), "connectedLabel");
    calendarPane.openCalendarSettings();
    EXPECT_EQ(calendarPane.calendarSettingsFailure(), "");
    harness.calendarSettingsFailure = "No file manager is installed to open folders.";
    calendarPane.openCalendarSettings();
    EXPECT_EQ(calendarPane.calendarSettingsFailure(), "No file manager is installed to open folders.");
    EXPECT_FALSE(calendarPane.isInactive());
    calendarPane.setEnabled(false);
    EXPECT_TRUE(calendarPane.isInactive());
    calendarPane.setVisibilityWindow(QStringLiteral("30"));
    EXPECT_EQ(calendarPane.visibilityWindow(), "30");
    calendarPane.setMeetingBrowser(QStringLiteral(" firefox.desktop\n"));
    EXPECT_EQ(calendarPane.meetingBrowser(), "firefox.desktop");
    calendarPane.setMeetingBrowser(QString());
    EXPECT_EQ(calendarPane.meetingBrowser(), "");
}

TEST_F(FeaturePaneAdapterTests, AClosedWindowDropsTheCalendarReloadOfItsPage) {
    adapter->calendar()->pageAppeared();
    adapter.reset();
    harness.pendingCalendars[0]({calendar("a", "A", "")});
    EXPECT_TRUE(harness.model->calendar().calendars().empty());
    EXPECT_FALSE(harness.model->calendar().isLoading());
}

TEST_F(FeaturePaneAdapterTests, TheCalendarPageSaysWhichCalendarFilesCouldNotBeReadInFull) {
    auto& calendarPane = *adapter->calendar();
    calendarPane.pageAppeared();
    auto work = calendar("w", "Work", "On This Computer");
    work.readProblem = "“work.ics” could not be read in full: an event has no END:VEVENT; the other events show.";
    harness.pendingCalendars[0]({calendar("h", "Home", "On This Computer"), work});
    EXPECT_EQ(calendarPane.readProblems(),
              "“work.ics” could not be read in full: an event has no END:VEVENT; the other events show.");
}

TEST_F(FeaturePaneAdapterTests, DraggingTheRetentionPrunesOnceOnReleaseAndEachKeyStepPrunes) {
    auto& clipboard = *adapter->clipboard();
    EXPECT_EQ(clipboard.retentionTitles(), (QStringList{"Day", "Week", "Month", "Year", "Forever"}));
    clipboard.releaseRetentionSlider(4);
    const auto prunesBefore = count("enforceRetention");
    for (const double value : {3.6, 2.0, 1.0, 0.0, 1.4, 3.0, 4.0}) {
        clipboard.moveRetentionSlider(value, true);
    }
    EXPECT_EQ(count("enforceRetention"), prunesBefore);
    clipboard.releaseRetentionSlider(4);
    EXPECT_EQ(count("enforceRetention"), prunesBefore + 1);
    EXPECT_EQ(clipboard.retentionIndex(), 4);
    EXPECT_EQ(harness.model->clipboard().preferences().retention, ClipboardHistoryRetention::forever);

    clipboard.moveRetentionSlider(3, false);
    clipboard.moveRetentionSlider(2, false);
    EXPECT_EQ(count("enforceRetention"), prunesBefore + 3);
    EXPECT_EQ(clipboard.retentionIndex(), 2);
}

TEST_F(FeaturePaneAdapterTests, RemovingAnIgnoredApplicationRemovesThatRowOnly) {
    auto& clipboard = *adapter->clipboard();
    for (const auto* name : {"A", "B", "C", "D", "E"}) {
        harness.chosenIgnoredApplications.push_back({name, std::string(name) + ".desktop", std::nullopt});
    }
    clipboard.addIgnoredApplications();
    ASSERT_EQ(clipboard.ignoredApplications().size(), 5);
    clipboard.removeIgnoredApplication(QStringLiteral("C.desktop"));
    QStringList left;
    for (const auto& row : clipboard.ignoredApplications()) {
        left.append(row.id);
    }
    EXPECT_EQ(left, (QStringList{"A.desktop", "B.desktop", "D.desktop", "E.desktop"}));
    harness.chosenIgnoredApplications.clear();
    for (const auto* id : {"A.desktop", "B.desktop", "D.desktop", "E.desktop"}) {
        clipboard.removeIgnoredApplication(QString::fromLatin1(id));
    }
    EXPECT_TRUE(clipboard.ignoredApplications().isEmpty());

    clipboard.shortcut()->setEnabled(false);
    EXPECT_EQ(clipboard.shortcut()->text(), "Off");
    clipboard.shortcut()->reset();
    EXPECT_EQ(clipboard.shortcut()->text(), "Shift+Super+V");
    clipboard.eraseHistory();
    EXPECT_EQ(count("clearHistory"), 1);
}

TEST_F(FeaturePaneAdapterTests, AnIgnoredApplicationThatIsNotInstalledLoadsNoIcon) {
    const auto installed = QDir::currentPath(); // any path where something is
    EXPECT_FALSE(SettingsControlValues::applicationIconSource(installed, 28).isEmpty());
    EXPECT_TRUE(SettingsControlValues::applicationIconSource(
                    QStringLiteral("/usr/share/applications/kestrovane-absent.desktop"), 28)
                    .isEmpty());
    EXPECT_TRUE(SettingsControlValues::applicationIconSource(QString(), 28).isEmpty());
}

TEST_F(FeaturePaneAdapterTests, HotCornerChoicesGoByStoredNamesAndTheStatusFollows) {
    auto& hotCorners = *adapter->hotCorners();
    EXPECT_EQ(hotCorners.statusText(), "Helper off");
    hotCorners.setHelperEnabled(true);
    EXPECT_EQ(hotCorners.statusText(), "Choose a corner");
    hotCorners.setSelectedCorner(QStringLiteral("TopLeft"));
    EXPECT_EQ(hotCorners.selectedCorner(), "none");
    hotCorners.setSelectedCorner(QStringLiteral("topLeft"));
    EXPECT_EQ(hotCorners.statusText(), QString::fromUtf8("Active in Top Left \u00b7 Last screen"));
    hotCorners.setActivationKind(QStringLiteral("command"));
    EXPECT_EQ(hotCorners.activationKind(), "command");
    EXPECT_EQ(hotCorners.targetDescription(), "Unavailable command");
    EXPECT_EQ(hotCorners.statusText(), "Choose a command");
    hotCorners.setActivationKind(QStringLiteral("Home"));
    EXPECT_EQ(hotCorners.activationKind(), "command");
    EXPECT_EQ(hotCorners.cornerOptions().size(), 5);
}

TEST_F(FeaturePaneAdapterTests, AudioListsOnlyTheUsersPlayersForRemovalAndAsksForAccessWhenNeeded) {
    harness.builtInPlayers = {player("Rhythmbox", "org.gnome.Rhythmbox3.desktop")};
    harness.callMuteAccess = SettingsCallMuteAccessibilityStatus::requiresPermission;
    harness.model->reload([] {});
    auto& audio = *adapter->audio();
    EXPECT_FALSE(audio.isAccessibilityGranted());
    EXPECT_EQ(audio.selectedApplication(), "org.gnome.Rhythmbox3.desktop");
    harness.chosenPlayer = player("Amberol", "io.bassi.Amberol.desktop");
    audio.addApplication();
    EXPECT_EQ(audio.availableApplications().size(), 2);
    ASSERT_EQ(audio.customApplications().size(), 1);
    EXPECT_EQ(audio.customApplications()[0].displayName, "Amberol");
    audio.selectApplication(QStringLiteral("io.bassi.Amberol.desktop"));
    audio.removeApplication(QStringLiteral("org.gnome.Rhythmbox3.desktop"));
    EXPECT_EQ(audio.availableApplications().size(), 2);
    audio.removeApplication(QStringLiteral("io.bassi.Amberol.desktop"));
    EXPECT_TRUE(audio.customApplications().isEmpty());
    EXPECT_EQ(audio.selectedApplication(), "org.gnome.Rhythmbox3.desktop");

    audio.callShortcut()->setEnabled(false);
    EXPECT_EQ(audio.callShortcut()->text(), "Off");
    audio.callShortcut()->reset();
    EXPECT_TRUE(audio.callShortcut()->isEnabled());
    EXPECT_EQ(audio.callShortcut()->text(),
              QString::fromStdString(KeyboardShortcutDescriptor::callMuteShortcut.displayText()));
    audio.openAccessibilitySettings();
    EXPECT_EQ(count("openAccessibilitySettings"), 1);
    EXPECT_TRUE(audio.accessibilitySettingsFailure().isEmpty());
    // Openbox has no accessibility settings: the row says so rather than nothing happening.
    harness.accessibilitySettingsOpen = false;
    audio.openAccessibilitySettings();
    EXPECT_EQ(audio.accessibilitySettingsFailure().toStdString(), CallMuteSettingsModel::noAccessibilitySettings);
    harness.callMuteAccess = SettingsCallMuteAccessibilityStatus::available;
    audio.requestAccessibilityPermission();
    EXPECT_TRUE(audio.isAccessibilityGranted());
}

TEST_F(FeaturePaneAdapterTests, FileSearchShowsHomeAsTildeKeepsTheLastScopeAndClearsTheFieldOnRepeats) {
    auto& fileSearch = *adapter->fileSearch();
    fileSearch.resetSearchScopes();
    const auto scopes = fileSearch.searchScopes();
    ASSERT_EQ(scopes.size(), 1);
    EXPECT_EQ(scopes[0].displayPath, "~");
    EXPECT_FALSE(fileSearch.canRemoveScope());
    fileSearch.removeSearchScope(QStringLiteral("~"));
    EXPECT_EQ(fileSearch.searchScopes().size(), 1);

    const auto patterns = fileSearch.ignorePatterns().size();
    EXPECT_FALSE(fileSearch.submitPattern(QStringLiteral("   ")));
    EXPECT_TRUE(fileSearch.submitPattern(QStringLiteral(" *.tmp\n")));
    EXPECT_TRUE(fileSearch.submitPattern(QStringLiteral("*.tmp")));
    EXPECT_EQ(fileSearch.ignorePatterns().size(), patterns + 1);
    EXPECT_EQ(fileSearch.ignorePatterns().back(), "*.tmp");
    EXPECT_EQ(count("fileSearchPreferencesDidChange"), 2) << "the reset and the new pattern";
}
