/*
 * Checks the settings models of three small panes against preference stores in memory that count
 * their saves. Each test compares three things after a step: what was stored, how many saves it
 * took, and how many notifications went out. Setters write to the store, while a reload only reads
 * and stays silent when it finds nothing new. The store is declared before the model because the
 * client made from it points back to it and must not outlive it.
 */
#include "SettingsFeature/CalculatorSettingsModel.hpp"
#include "SettingsFeature/CallMuteSettingsModel.hpp"
#include "SettingsFeature/ConfettiSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(CalculatorSettingsModelTests, EverySetterSavesTheWholeRecordAndSignalsOnceWhileReloadOnlyNotifiesOfChange) {
    RecordingPreferences<CalculatorPreferences> store;
    int signals = 0;
    // The callback passed here and the preferencesChanged signal are counted apart, because a
    // reload can fire the second without the first.
    CalculatorSettingsModel model(store.client<CalculatorPreferencesClient>(), [&] { ++signals; });
    SignalCounter notifications(model.preferencesChanged);
    EXPECT_EQ(model.preferences(), CalculatorPreferences{});

    // A base pixel value the store changed behind the model is written back with the next switch.
    store.stored.remBasePixels = 40;
    model.setSyntaxHighlightingEnabled(true);
    // The model still holds the 16 it loaded at construction, so saving the whole record replaces
    // the 40.
    EXPECT_EQ(store.stored.remBasePixels, 16);
    model.setColorDetectionEnabled(true);
    EXPECT_EQ((std::tuple{store.saves, signals, notifications.count()}), (std::tuple{2, 2, 2}));

    // Values below 1 are raised to 1, so 0 and -3 are both stored as 1, while 1 and 24 pass
    // unchanged.
    for (const auto& [given, stored] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {-3, 1}, {1, 1}, {24, 24}}) {
        model.setRemBasePixels(given);
        EXPECT_EQ(store.stored.remBasePixels, stored) << given;
    }
    // Four more of each on top of two, although 0, -3 and 1 all end as 1: a setter saves and
    // signals even when the value stays the same.
    EXPECT_EQ((std::tuple{store.saves, signals, notifications.count()}), (std::tuple{6, 6, 6}));

    model.reload();
    EXPECT_EQ(notifications.count(), 6);
    store.stored.isSyntaxHighlightingEnabled = false;
    model.reload();
    // The reload picks up the store's change and notifies once. It neither saves nor runs the
    // callback, so those counts stay at 6.
    EXPECT_EQ((std::tuple{store.saves, signals, notifications.count()}), (std::tuple{6, 6, 7}));
}

TEST(ConfettiSettingsModelTests, ResetStoresTheSuperShiftDefaultAndSwitchesTheShortcutOn) {
    RecordingPreferences<LauncherConfettiPreferences> store;
    ConfettiSettingsModel model(store.client<LauncherConfettiPreferencesClient>());
    SignalCounter notifications(model.preferencesChanged);
    EXPECT_FALSE(model.preferences().isShortcutEnabled);

    model.setShortcut(KeyboardShortcutDescriptor::confettiShortcut);
    EXPECT_EQ(store.stored.shortcut, (KeyboardShortcutDescriptor{8, 0x1200}));
    EXPECT_TRUE(store.stored.isShortcutEnabled);
    // Setting a shortcut also switches it on: one save covers both, but two notifications go out.
    EXPECT_EQ((std::pair{store.saves, notifications.count()}), (std::pair{1, 2}));

    model.setShortcutEnabled(false);
    // Switching off changes only the flag, so the chosen shortcut is still there when it is
    // switched on again.
    EXPECT_EQ(store.stored.shortcut, (KeyboardShortcutDescriptor{8, 0x1200}));
    model.reload();
    // The switch adds one save and one notification; the reload finds the same record and adds
    // neither.
    EXPECT_EQ((std::pair{store.saves, notifications.count()}), (std::pair{2, 3}));
}

TEST(CallMuteSettingsModelTests, RecordingTurnsTheShortcutOnAndReloadStaysSilentWithoutChange) {
    RecordingPreferences<CallMutePreferences> store;
    // Set before the model is built, so the model starts with the shortcut off and recording one
    // has something to turn on.
    store.stored.isShortcutEnabled = false;
    // Captured by reference, so the granted permission is also what later status questions return.
    auto status = SettingsCallMuteAccessibilityStatus::requiresPermission;
    int opened = 0;
    CallMuteSettingsModel model(store.client<CallMutePreferencesClient>(),
                                {.accessibilityStatus = [&] { return status; },
                                 .requestAccessibilityPermission =
                                     [&] {
                                         status = SettingsCallMuteAccessibilityStatus::available;
                                         return status;
                                     },
                                 .openAccessibilitySettings =
                                     [&](OnceCallable<void(bool)> answer) {
                                         ++opened;
                                         answer(true);
                                     }});
    SignalCounter preferences(model.preferencesChanged);
    SignalCounter accessibility(model.accessibilityStatusChanged);

    model.setShortcut(KeyboardShortcutDescriptor{0, 0x900});
    EXPECT_EQ(store.stored, (CallMutePreferences{true, {0, 0x900}}));
    model.setShortcutEnabled(false);
    EXPECT_EQ(store.stored.shortcut, (KeyboardShortcutDescriptor{0, 0x900}));
    // Comes after switching off, which shows that setting a shortcut turns it on again each time
    // and not only at first.
    model.setShortcut(KeyboardShortcutDescriptor::callMuteShortcut);
    EXPECT_EQ(store.stored, (CallMutePreferences{true, {46, 0x1900}}));
    // Each recorded shortcut costs one save and two notifications, and the switch one of each: 1 +
    // 1 + 1 saves and 2 + 1 + 2 notifications.
    EXPECT_EQ((std::pair{store.saves, preferences.count()}), (std::pair{3, 5}));

    model.reload();
    // The reload finds both the preferences and the accessibility status as they were, so neither
    // signal fires.
    EXPECT_EQ((std::pair{preferences.count(), accessibility.count()}), (std::pair{5, 0}));
    model.requestAccessibilityPermission();
    model.requestAccessibilityPermission();
    model.openAccessibilitySettings();
    EXPECT_EQ(model.accessibilityStatus(), SettingsCallMuteAccessibilityStatus::available);
    // The first request moves the status to available and signals; the second gets the same status
    // and stays silent.
    EXPECT_EQ((std::pair{accessibility.count(), opened}), (std::pair{1, 1}));
}

// On a desktop without accessibility settings, "Open" says why nothing opened until
// the settings do open or the window shows again.
TEST(CallMuteSettingsModelTests, SettingsThatDoNotOpenSayWhyUntilTheyDoOrTheModelReloads) {
    RecordingPreferences<CallMutePreferences> store;
    bool opens = false;
    // Answers are kept instead of given at once, so the test can look at the model in between.
    // Each one can be used a single time, and back() is the one from the latest opening.
    std::vector<OnceCallable<void(bool)>> answers;
    CallMuteSettingsModel model(
        store.client<CallMutePreferencesClient>(),
        {.accessibilityStatus = [] { return SettingsCallMuteAccessibilityStatus::available; },
         .requestAccessibilityPermission = [] { return SettingsCallMuteAccessibilityStatus::available; },
         .openAccessibilitySettings = [&](OnceCallable<void(bool)> answer) { answers.push_back(std::move(answer)); }});
    SignalCounter failures(model.accessibilitySettingsFailureChanged);

    model.openAccessibilitySettings();
    EXPECT_FALSE(model.accessibilitySettingsFailure()) << "nothing is said before the desktop answers";
    answers.back()(opens);
    EXPECT_EQ(model.accessibilitySettingsFailure(), std::string(CallMuteSettingsModel::noAccessibilitySettings));
    model.openAccessibilitySettings();
    answers.back()(opens);
    // A new try does not clear the old message first; doing so would make the count 3, for a clear
    // and a second set.
    EXPECT_EQ(failures.count(), 1) << "the same failure again changes nothing";

    opens = true;
    model.openAccessibilitySettings();
    answers.back()(opens);
    EXPECT_FALSE(model.accessibilitySettingsFailure());

    // Produces the failure once more, since the success above cleared it and the reload needs
    // something to clear.
    model.openAccessibilitySettings();
    answers.back()(false);
    model.reload();
    EXPECT_FALSE(model.accessibilitySettingsFailure());
}
