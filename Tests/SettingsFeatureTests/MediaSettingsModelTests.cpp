/*
 * Checks how MediaSettingsModel keeps the selected player and the list of custom players
 * consistent with the players available. The pane supplies the built-in players, a chooser that
 * answers at once, a recording store and a runtime that counts how often preferences are applied.
 * Construction tidies the loaded preferences in memory only. An accepted edit then tidies, saves
 * and applies in that order, while a refused edit does none of it.
 */
#include "SettingsFeature/MediaSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using ForwardingApplications = std::vector<MediaKeyForwardingApplication>;

MediaKeyForwardingApplication player(const std::string& name, const std::string& id) {
    return {.displayName = name, .bundleIdentifier = id};
}

const auto music = player("Music", "music");
const auto spotify = player("Spotify", "spotify");

// The hooks capture this, so a pane must not be moved or copied once it is built.
struct MediaPane {
    explicit MediaPane(ForwardingApplications builtIn, MediaKeyForwardingPreferences stored = {})
        : builtIn(std::move(builtIn)) {
        // The stored preferences must be in place before the model is made, because it reads them
        // while it is constructed. That is why the model is a pointer filled in here and not a
        // plain member.
        store.stored = std::move(stored);
        model = std::make_unique<MediaSettingsModel>(
            store.client<MediaKeyForwardingPreferencesClient>(),
            SettingsMediaClient{
                .builtInApplications = [this] { return this->builtIn; },
                .chooseApplication =
                    [this](OnceCallable<void(std::optional<MediaKeyForwardingApplication>)> completion) {
                        completion(chosen);
                    }},
            MediaKeyForwardingRuntimeClient{
                .apply =
                    [this](const MediaKeyForwardingPreferences& preferences) {
                        // Holds only if the save comes first: the runtime must get the same
                        // preferences that the store already has.
                        EXPECT_EQ(preferences, store.stored);
                        ++applied;
                    },
                .accessibilityStatus = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .requestAccessibilityPermission = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .openAccessibilitySettings = [] {}});
    }

    ForwardingApplications builtIn;
    RecordingPreferences<MediaKeyForwardingPreferences> store;
    int applied = 0;
    std::optional<MediaKeyForwardingApplication> chosen;
    std::unique_ptr<MediaSettingsModel> model;
};

} // namespace

TEST(MediaSettingsModelTests, ConstructionNormalisesInMemoryOnly) {
    struct Case {
        const char* name;
        ForwardingApplications builtIn;
        MediaKeyForwardingPreferences stored;
        std::optional<std::string> selection;
        std::size_t customCount;
    };
    // A missing or unknown selection falls to the first available player, here "music", and to
    // none when there are no players. Two custom players with the ID "x" shrink to one, and the
    // selection "x" stays valid.
    const std::vector<Case> cases = {
        {"nothing selected", {music, spotify}, {}, "music", 0},
        {"unknown selection", {music, spotify}, {false, "gone", {}}, "music", 0},
        {"duplicate custom ids", {}, {false, "x", {player("X", "x"), player("X2", "x")}}, "x", 1},
        {"nothing available", {}, {false, "gone", {}}, std::nullopt, 0},
    };
    for (const auto& [name, builtIn, stored, selection, customCount] : cases) {
        MediaPane pane(builtIn, stored);
        EXPECT_EQ(pane.model->preferences().selectedApplicationBundleIdentifier, selection) << name;
        EXPECT_EQ(pane.model->preferences().customApplications.size(), customCount) << name;
        EXPECT_EQ((std::pair{pane.store.saves, pane.applied}), (std::pair{0, 0})) << name;
        // The stored value keeps its duplicates and its unknown selection until an edit saves.
        EXPECT_EQ(pane.store.stored, stored) << name;
    }
}

TEST(MediaSettingsModelTests, EditsNormaliseSaveAndApplyUnlessRefused) {
    MediaPane pane({music, spotify});
    SignalCounter notifications(pane.model->preferencesChanged);
    pane.model->setEnabled(true);
    // Refused, because the ID belongs to no built-in or custom player.
    pane.model->selectApplication("not available");
    pane.model->selectApplication("spotify");
    EXPECT_EQ(pane.store.stored.selectedApplicationBundleIdentifier, "spotify");

    pane.chosen = music;
    pane.model->addApplication(); // already built in
    pane.chosen = std::nullopt;
    pane.model->addApplication();         // cancelled
    pane.model->removeApplication(music); // built in, not removable
    // The two saves are the switch to enabled and the choice of "spotify"; the four other calls
    // were refused.
    EXPECT_EQ((std::tuple{pane.store.saves, pane.applied, notifications.count()}), (std::tuple{2, 2, 2}));

    const auto vlc = player("VLC", "vlc");
    pane.chosen = vlc;
    pane.model->addApplication();
    pane.model->selectApplication("vlc");
    // Removing the selected player leaves the selection without a match, so it falls back to the
    // first one available, "music". Adding, selecting and removing bring the saves from 2 to 5.
    pane.model->removeApplication(vlc);
    EXPECT_EQ(pane.store.stored.customApplications, ForwardingApplications{});
    EXPECT_EQ(pane.store.stored.selectedApplicationBundleIdentifier, "music");
    EXPECT_EQ((std::pair{pane.store.saves, pane.applied}), (std::pair{5, 5}));
}

TEST(MediaSettingsModelTests, AddingToAnEmptyListSelectsItAndASameIDVariantIsDroppedAgain) {
    MediaPane pane({});
    const auto vlc = player("VLC", "vlc");
    pane.chosen = vlc;
    // The selection was empty and this is now the first available player, so it gets selected
    // without a separate call.
    pane.model->addApplication();
    EXPECT_EQ(pane.store.stored.selectedApplicationBundleIdentifier, "vlc");

    pane.chosen = player("VLC Nightly", "vlc");
    // Unlike adding a built-in player, this counts as an edit and saves. The duplicate is then
    // dropped in favour of the entry already there, so the name stays "VLC".
    pane.model->addApplication();
    EXPECT_EQ(pane.store.stored.customApplications, ForwardingApplications{vlc});
    EXPECT_EQ((std::pair{pane.store.saves, pane.applied}), (std::pair{2, 2}));
}
