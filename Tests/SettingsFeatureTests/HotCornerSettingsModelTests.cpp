/*
 * Checks the titles and targets of the hot corner preferences, then the model that edits them. The
 * pane gives the model a recording store and a function that lists the commands on offer. Tests
 * change the store or that list and call reload(), or edit through the model and look at what was
 * stored. Preferences and command options have separate signals, and the tests count them apart.
 */
#include "SettingsFeature/HotCornerSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using TargetKind = HotCornerActivationTarget::Kind;

struct HotCornerPane {
    explicit HotCornerPane(std::vector<HotCornerCommandOption> options = {}) : options(std::move(options)) {}

    RecordingPreferences<HotCornerPreferences> store;
    std::vector<HotCornerCommandOption> options;
    // The options are returned from the member on each call, so a test can change the list later
    // and see it after reload(). The member must be declared before the model, whose construction
    // may already ask for it.
    HotCornerSettingsModel model{store.client<HotCornerPreferencesClient>(), {[this] { return options; }}};
};

} // namespace

TEST(HotCornerPreferencesTests, TitlesAndTargetsByKind) {
    EXPECT_EQ(title(HotCornerPosition::none), "Off");
    EXPECT_EQ(title(HotCornerPosition::bottomRight), "Bottom Right");
    EXPECT_EQ(title(TargetKind::lastScreen), "Continue Last Screen");
    EXPECT_EQ(title(TargetKind::command), "Specific Command");
    // Only a command target keeps an ID; for home the given one is dropped.
    EXPECT_EQ(HotCornerActivationTarget::of(TargetKind::home, "ignored"), HotCornerActivationTarget::home());
    EXPECT_EQ(HotCornerActivationTarget::of(TargetKind::command, std::nullopt),
              HotCornerActivationTarget::command(std::nullopt));
    // No ID and an empty ID are different values, although the status below asks for a command in
    // both cases.
    EXPECT_NE(HotCornerActivationTarget::command(std::nullopt), HotCornerActivationTarget::command(""));
}

TEST(HotCornerSettingsModelTests, StatusFollowsTheActiveRule) {
    struct Case {
        bool isHelperEnabled;
        HotCornerPosition corner;
        TargetKind kind;
        const char* commandID; // null for none
        const char* status;
    };
    // The checks run in order: helper, corner, then command. The first case has a corner and a
    // target but still reads "Helper off". A command that is no longer offered, such as "gone",
    // still counts as active and only its name is replaced.
    const Case cases[] = {
        {false, HotCornerPosition::topLeft, TargetKind::home, nullptr, "Helper off"},
        {true, HotCornerPosition::none, TargetKind::home, nullptr, "Choose a corner"},
        {true, HotCornerPosition::topRight, TargetKind::command, "", "Choose a command"},
        {true, HotCornerPosition::topRight, TargetKind::command, nullptr, "Choose a command"},
        {true, HotCornerPosition::topLeft, TargetKind::lastScreen, nullptr, "Active in Top Left · Last screen"},
        {true, HotCornerPosition::bottomLeft, TargetKind::command, "store", "Active in Bottom Left · Store"},
        {true, HotCornerPosition::bottomLeft, TargetKind::command, "gone",
         "Active in Bottom Left · Unavailable command"},
    };
    for (const auto& [isHelperEnabled, corner, kind, commandID, status] : cases) {
        HotCornerPane pane(std::vector<HotCornerCommandOption>{{"store", "Store"}});
        pane.store.stored = {
            isHelperEnabled, corner,
            HotCornerActivationTarget::of(kind, commandID ? std::optional<std::string>(commandID) : std::nullopt)};
        // The model was built on the default preferences, so it has to reload to see what was just
        // stored.
        pane.model.reload();
        EXPECT_EQ(pane.model.statusText(), status);
        // Ties the wording to the rule: the text starts with "Active in " exactly when isActive()
        // holds.
        EXPECT_EQ(std::string(status).starts_with("Active in "), pane.store.stored.isActive()) << status;
    }
}

TEST(HotCornerSettingsModelTests, ChoosingACommandTargetPreselectsTheFirstOptionAndKeepsAChosenOne) {
    HotCornerPane pane(std::vector<HotCornerCommandOption>{{"store", "Store"}, {"camera", "Camera"}});
    SignalCounter notifications(pane.model.preferencesChanged);
    pane.model.setActivationKind(TargetKind::command);
    EXPECT_EQ(pane.store.stored.activationTarget, HotCornerActivationTarget::command("store"));
    pane.model.selectCommand("camera");
    // An ID outside the options is refused without a save, so "camera" stays.
    pane.model.selectCommand("not offered");
    // Choosing the command kind again keeps the chosen command, though it saves once more.
    pane.model.setActivationKind(TargetKind::command);
    EXPECT_EQ(pane.store.stored.activationTarget, HotCornerActivationTarget::command("camera"));
    // Switching to home drops the command ID, which is why the next switch back starts at the
    // first option, "store", and not at "camera".
    pane.model.setActivationKind(TargetKind::home);
    pane.model.setActivationKind(TargetKind::command);
    EXPECT_EQ(pane.store.stored.activationTarget, HotCornerActivationTarget::command("store"));
    // Three kind changes after the first one and the valid selection make five saves with five
    // signals; the refused selection adds neither.
    EXPECT_EQ((std::pair{pane.store.saves, notifications.count()}), (std::pair{5, 5}));

    HotCornerPane empty;
    // With no options there is nothing to preselect, so the target is a command without an ID.
    empty.model.setActivationKind(TargetKind::command);
    EXPECT_EQ(empty.store.stored.activationTarget, HotCornerActivationTarget::command(std::nullopt));
    EXPECT_EQ(empty.model.targetDescription(), "Unavailable command");
}

TEST(HotCornerSettingsModelTests, ReloadNotifiesOnlyWhatChanged) {
    HotCornerPane pane(std::vector<HotCornerCommandOption>{{"store", "Store"}});
    SignalCounter preferences(pane.model.preferencesChanged);
    SignalCounter options(pane.model.commandOptionsChanged);
    pane.model.reload();
    EXPECT_EQ((std::pair{preferences.count(), options.count()}), (std::pair{0, 0}));
    // Only the list of commands grows here, so the reload signals the options and leaves the
    // preferences signal at 0.
    pane.options.push_back({"camera", "Camera"});
    pane.model.reload();
    EXPECT_EQ((std::pair{preferences.count(), options.count()}), (std::pair{0, 1}));
    pane.model.setHelperEnabled(true);
    pane.model.setSelectedCorner(HotCornerPosition::topRight);
    EXPECT_EQ((std::pair{pane.store.saves, preferences.count()}), (std::pair{2, 2}));
}
