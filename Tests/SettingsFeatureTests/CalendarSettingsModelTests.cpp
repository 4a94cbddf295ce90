/*
 * Checks how the calendar settings model orders its asynchronous work and what each edit leaves in
 * the preferences store. The pane fixture builds the model over a recording store and queues its
 * calendar and access requests, so a test finishes them by hand in the order it wants to try.
 * Edits go through the model into the store, where the tests read them back and count saves, index
 * refreshes and notifications. A test that writes to the store directly reloads the model before
 * relying on the new value.
 */
#include "SettingsFeature/CalendarSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

#include <deque>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Calendars = std::vector<SettingsCalendarDescriptor>;
using CalendarsCompletion = OnceCallable<void(Calendars)>;

SettingsCalendarDescriptor calendar(const std::string& id) {
    return {id, id, "Local", {0.5, 0.5, 0.5, 1}};
}

// A calendar store whose answers the test hands out one by one.
struct CalendarPane {
    RecordingPreferences<CalendarPreferences> store;
    int refreshes = 0;
    SettingsCalendarAccessStatus status = SettingsCalendarAccessStatus::notDetermined;
    std::deque<CalendarsCompletion> pendingCalendars;
    std::vector<OnceCallable<void(bool)>> pendingAccess;
    // Why the place where calendars are added does not open; none when it does.
    std::optional<std::string> settingsFailure;
    // Declared last because its initialiser takes a client from the store and its callbacks
    // capture the pane's address: what they use is built before the model and destroyed after it.
    // A pane therefore has to stay where it was built.
    CalendarSettingsModel model{
        store.client<CalendarPreferencesClient>(),
        {.accessStatus = [this] { return status; },
         .requestAccess =
             [this](OnceCallable<void(bool)> completion) { pendingAccess.push_back(std::move(completion)); },
         .availableCalendars =
             [this](CalendarsCompletion completion) { pendingCalendars.push_back(std::move(completion)); },
         .openPrivacySettings =
             [this](OnceCallable<void(std::optional<std::string>)> answer) { answer(settingsFailure); }},
        {.calendarApplications = [] { return std::vector{InstalledApplicationOption::systemDefault()}; },
         .browserApplications = [] { return std::vector{InstalledApplicationOption::systemDefault()}; }},
        [this] { ++refreshes; }};

    // Finishes the request at that position, counted from zero. The spent slot stays in the queue,
    // so positions do not shift and a test can answer 1 before 0. A position not yet requested
    // makes at() throw.
    void answer(std::size_t index, Calendars calendars) {
        auto completion = std::move(pendingCalendars.at(index));
        completion(std::move(calendars));
    }
};

} // namespace

TEST(CalendarSettingsModelTests, OnlyTheNewestReloadPublishesAndEndsLoading) {
    CalendarPane pane;
    SignalCounter loading(pane.model.isLoadingChanged);
    int finished = 0;
    pane.model.reloadCalendars(CancellationToken(), [&] { ++finished; });
    pane.model.reloadCalendars(CancellationToken(), [&] { ++finished; });
    EXPECT_TRUE(pane.model.isLoading());

    // Changed after both reloads began, so the connected status expected below cannot be one read
    // at their start.
    pane.status = SettingsCalendarAccessStatus::connected;
    pane.answer(1, {calendar("B")});
    EXPECT_EQ(pane.model.calendars(), (Calendars{calendar("B")}));
    EXPECT_FALSE(pane.model.isLoading());
    EXPECT_EQ(pane.model.accessStatus(), SettingsCalendarAccessStatus::connected);
    // The overtaken reload's calendars are dropped, yet its completion still counts, bringing
    // finished to 2. Loading changes twice in all, on and off, because the second reload began
    // while it was already on.
    pane.answer(0, {calendar("A")});
    EXPECT_EQ(pane.model.calendars(), (Calendars{calendar("B")}));
    EXPECT_EQ((std::pair{finished, loading.count()}), (std::pair{2, 2}));
    EXPECT_EQ(pane.model.reloadGeneration(), 2U);
}

TEST(CalendarSettingsModelTests, AnOlderReloadFinishingFirstLeavesTheModelLoading) {
    CalendarPane pane;
    pane.model.reloadCalendars(CancellationToken(), [] {});
    pane.model.reloadCalendars(CancellationToken(), [] {});
    // Request order decides, not arrival: A is dropped although nothing newer has been published
    // yet, and loading waits for request 1.
    pane.answer(0, {calendar("A")});
    EXPECT_TRUE(pane.model.isLoading());
    EXPECT_TRUE(pane.model.calendars().empty());
}

TEST(CalendarSettingsModelTests, ACancelledReloadPublishesNothingAndEndsLoading) {
    CalendarPane pane;
    CancellationToken token;
    pane.model.reloadCalendars(token, [] {});
    // Cancelled after the reload has started, so checking the token only at the start would let A
    // through.
    token.cancel();
    pane.answer(0, {calendar("A")});
    EXPECT_FALSE(pane.model.isLoading());
    EXPECT_TRUE(pane.model.calendars().empty());
}

TEST(CalendarSettingsModelTests, EditsSaveAndRefreshEveryTimeWithClampingAndTrimming) {
    CalendarPane pane;
    SignalCounter notifications(pane.model.preferencesChanged);
    pane.model.setVisibilityWindowMinutes(-5);
    EXPECT_EQ(pane.store.stored.visibilityWindowMinutes, 0);
    pane.model.setVisibilityWindowMinutes(0);
    pane.model.setDefaultCalendarAppBundleID("  org.gnome.Calendar.desktop\n");
    EXPECT_EQ(pane.store.stored.defaultCalendarAppBundleID, "org.gnome.Calendar.desktop");
    pane.model.setMeetingBrowserBundleID("   ");
    // Trimming leaves nothing here, which is stored as no choice rather than as an empty string.
    EXPECT_EQ(pane.store.stored.meetingBrowserBundleID, std::nullopt);
    pane.model.setMeetingBrowserBundleID("");
    pane.model.setEnabled(true);
    pane.model.setShowAllDayEvents(true);
    // Seven setter calls give seven of each. The second window of 0 and the empty browser
    // identifier repeat what is stored and still save, refresh and notify.
    EXPECT_EQ((std::tuple{pane.store.saves, pane.refreshes, notifications.count()}), (std::tuple{7, 7, 7}));
}

TEST(CalendarSettingsModelTests, TheFirstSwitchOfAllCalendarsListsTheLoadedOnesAndAnEmptySetEnablesAll) {
    CalendarPane pane;
    pane.model.reloadCalendars(CancellationToken(), [] {});
    pane.answer(0, {calendar("A"), calendar("B"), calendar("C")});

    // No list is stored yet, which means all are enabled, so switching one off has to write out
    // the others: A, B, C without B gives A and C. Switching B back on keeps the full list instead
    // of returning to the empty set.
    pane.model.setCalendar("B", false);
    EXPECT_EQ(pane.store.stored.enabledCalendarIDs, (std::set<std::string>{"A", "C"}));
    EXPECT_FALSE(pane.model.isCalendarEnabled("B"));
    pane.model.setCalendar("B", true);
    EXPECT_EQ(pane.store.stored.enabledCalendarIDs, (std::set<std::string>{"A", "B", "C"}));

    pane.store.stored.enabledCalendarIDs = {"A"};
    pane.model.reload([] {});
    pane.model.setCalendar("A", false);
    // Removing the last listed calendar empties the set, which again reads as all enabled, even
    // for an identifier that was not loaded.
    EXPECT_TRUE(pane.store.stored.enabledCalendarIDs.empty());
    EXPECT_TRUE(pane.model.isCalendarEnabled("anything"));
}

TEST(CalendarSettingsModelTests, RequestingAccessReloadsWhateverTheAnswerThenRefreshesTheIndex) {
    CalendarPane pane;
    pane.status = SettingsCalendarAccessStatus::denied;
    bool done = false;
    pane.model.requestAccess([&] { done = true; });
    pane.pendingAccess.at(0)(false);
    // A refusal still starts a reload; the index refresh and the caller's completion wait for its
    // calendars.
    EXPECT_EQ(pane.refreshes, 0);
    pane.answer(0, {});
    EXPECT_EQ(pane.refreshes, 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(pane.model.accessStatus(), SettingsCalendarAccessStatus::denied);
}

TEST(CalendarSettingsModelTests, CalendarSettingsThatDoNotOpenSayWhyUntilTheyOpenOrThePaneReloads) {
    CalendarPane pane;
    SignalCounter failures(pane.model.calendarSettingsFailureChanged);
    pane.settingsFailure = "No file manager is installed to open folders.";
    pane.model.openCalendarSettings();
    EXPECT_EQ(pane.model.calendarSettingsFailure(), "No file manager is installed to open folders.");

    pane.settingsFailure = std::nullopt;
    pane.model.openCalendarSettings();
    EXPECT_FALSE(pane.model.calendarSettingsFailure());

    pane.settingsFailure = "No file manager is installed to open folders.";
    pane.model.openCalendarSettings();
    pane.model.reload({});
    EXPECT_FALSE(pane.model.calendarSettingsFailure());
    // Set, cleared by opening, set again, cleared by reloading: four changes.
    EXPECT_EQ(failures.count(), 4);
}
