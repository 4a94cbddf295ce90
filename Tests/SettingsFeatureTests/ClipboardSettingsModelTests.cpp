/*
 * Checks which clipboard settings edits save, prune and notify, and how the list of ignored
 * applications is merged. The fixture hands the model a recording store and callbacks that count
 * clears and prunes or answer the application chooser at once with a prepared list. Tests act
 * through the model, then compare the stored preferences and the counts; after writing to the
 * store directly they reload the model first.
 */
#include "SettingsFeature/ClipboardSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using IgnoredApplications = std::vector<ClipboardIgnoredApplication>;

// The callbacks capture this pane, and the pruning one also reads the model, so it may run only
// once the model is built. It expects store and model to agree on the retention, which fails if
// pruning starts before both are updated.
struct ClipboardPane {
    RecordingPreferences<ClipboardHistoryPreferences> store;
    int prunes = 0;
    int clears = 0;
    IgnoredApplications chosen;
    ClipboardSettingsModel model{store.client<ClipboardHistoryPreferencesClient>(), [this] { ++clears; },
                                 [this] {
                                     // Pruning reads the period just saved.
                                     EXPECT_EQ(store.stored.retention, model.preferences().retention);
                                     ++prunes;
                                 },
                                 [this](OnceCallable<void(IgnoredApplications)> completion) { completion(chosen); }};
};

std::vector<std::string> names(const IgnoredApplications& applications) {
    std::vector<std::string> result;
    for (const auto& application : applications) {
        result.push_back(application.name);
    }
    return result;
}

} // namespace

TEST(ClipboardSettingsModelTests, DraggingTheRetentionSavesWithoutPruningAndTheCommitPrunesOnce) {
    ClipboardPane pane;
    SignalCounter notifications(pane.model.preferencesChanged);
    for (const auto retention : {ClipboardHistoryRetention::week, ClipboardHistoryRetention::day,
                                 ClipboardHistoryRetention::week, ClipboardHistoryRetention::month}) {
        pane.model.setRetentionWithoutPruning(retention);
    }
    EXPECT_EQ((std::tuple{pane.store.saves, pane.prunes, notifications.count()}), (std::tuple{4, 0, 4}));

    // Month is already the current retention, but a commit does not skip an unchanged value: each
    // of the two calls saves, prunes and notifies once more.
    pane.model.setRetention(ClipboardHistoryRetention::month);
    pane.model.setRetention(ClipboardHistoryRetention::month);
    EXPECT_EQ((std::tuple{pane.store.saves, pane.prunes, notifications.count()}), (std::tuple{6, 2, 6}));
    EXPECT_EQ(pane.clears, 0);
}

TEST(ClipboardSettingsModelTests, AddedApplicationsAreMergedByIdentityAndSortedByName) {
    ClipboardPane pane;
    pane.store.stored.ignoredApplications = {{"gamma", "gamma.desktop", std::nullopt}};
    pane.model.reload();
    pane.chosen = {{"Beta", "beta.desktop", "/a/beta.desktop"},
                   {"gamma again", "gamma.desktop", std::nullopt},
                   {"alpha", std::nullopt, "/a/alpha.desktop"},
                   {"Alpha", std::nullopt, "/a/alpha.desktop"},
                   {"Beta", "other-beta.desktop", std::nullopt}};
    pane.model.addIgnoredApplications();
    // An application is known by its identifier, or by its path when it has none. "gamma again"
    // and "Alpha" repeat known identities and lose to the earlier entries, while the two Betas
    // differ in identifier and both stay. Sorting ignores letter case, otherwise "Beta" would come
    // before "alpha".
    EXPECT_EQ(names(pane.store.stored.ignoredApplications),
              (std::vector<std::string>{"alpha", "Beta", "Beta", "gamma"}));
    EXPECT_EQ(pane.store.stored.ignoredApplications[1].applicationIdentifier, "beta.desktop");

    // A cancelled chooser still saves the list.
    pane.chosen.clear();
    pane.model.addIgnoredApplications();
    EXPECT_EQ(pane.store.saves, 2);

    pane.model.removeIgnoredApplication("/a/alpha.desktop");
    // Matches no entry, yet saves like the removal before it: two additions and two removals make
    // four saves.
    pane.model.removeIgnoredApplication("nothing");
    EXPECT_EQ(names(pane.store.stored.ignoredApplications), (std::vector<std::string>{"Beta", "Beta", "gamma"}));
    EXPECT_EQ(pane.store.saves, 4);
}

TEST(ClipboardSettingsModelTests, RecordingAShortcutTurnsTheHotKeyOnAndReloadNotifiesOnlyOfChange) {
    ClipboardPane pane;
    pane.store.stored.isShortcutEnabled = false;
    pane.model.reload();
    // Connected after the first reload, so only what follows is counted.
    SignalCounter notifications(pane.model.preferencesChanged);

    pane.model.setShortcut(KeyboardShortcutDescriptor::clipboardHistoryShortcut);
    EXPECT_TRUE(pane.store.stored.isShortcutEnabled);
    EXPECT_EQ(pane.store.stored.shortcut, (KeyboardShortcutDescriptor{9, 0x1200}));
    // Setting the shortcut and turning the hot key on are written in one save but announced by two
    // notifications.
    EXPECT_EQ((std::pair{pane.store.saves, notifications.count()}), (std::pair{1, 2}));

    // The store still holds what the model saved, so this reload stays silent; the next one finds
    // a changed list and notifies once.
    pane.model.reload();
    EXPECT_EQ(notifications.count(), 2);
    pane.store.stored.ignoredApplications = {{"KeePassXC", std::nullopt, "/elsewhere"}};
    pane.model.reload();
    EXPECT_EQ(notifications.count(), 3);
}
