/*
 * Checks what the setup page shows for a given stage: its buttons, step badges, card texts, error
 * and size. A page is a plain value worked out from the stage, the error, the pointing flag, the
 * route and whether keyboard settings exist, so most tests need no model or client. One test
 * builds pages from models instead, to see that the client's abilities reach the text. The
 * expected wording is written out here, so changing a text on the page means changing it in these
 * tests too.
 */
#include "OnboardingFeature/ShortcutSetupPage.hpp"

#include "OnboardingFeature/ShortcutSetupModel.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

using Stage = ShortcutSetupStage;
using Instruction = ShortcutSetupInstruction;

// Keeps the page's order and gives an empty list for a page without buttons, so one comparison
// checks which buttons there are, how many and in what order.
std::vector<std::string> buttonTitles(const ShortcutSetupPage& page) {
    std::vector<std::string> titles;
    for (const auto& button : page.buttons) {
        titles.push_back(button.title);
    }
    return titles;
}

TEST(ShortcutSetupPageTests, EachStageOffersItsButtons) {
    // The apostrophe is the typographic one. A straight one is a different character and would not
    // compare equal.
    const std::string later = "I’ll do this later";
    struct Case {
        Stage stage;
        bool isPointing;
        std::vector<std::string> buttons;
    };
    // ApplyChanges is listed with both pointing values because its check button must stay when the
    // arrow is gone. Confirmed has no buttons at all, not even the one for later, as nothing is
    // left to put off.
    const std::vector<Case> cases = {
        {Stage::Introduction{}, false, {"Set up keyboard shortcut", later}},
        {Stage::PermissionRequired{}, false, {"Enable guided setup", later}},
        {Stage::Checking{}, false, {later}},
        {Stage::Unavailable{}, false, {"Check again", "Show setup instructions", later}},
        {Stage::Ready{}, false, {"Not opening? Show setup instructions", later}},
        {Stage::Confirmed{}, false, {}},
        {Stage::Guide{Instruction::KeyboardSettings{}}, false, {"Show Settings", later}},
        {Stage::Guide{Instruction::Spotlight{}}, true, {later}},
        {Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::system}}, true, {later}},
        {Stage::Guide{Instruction::ApplyChanges{}}, true, {"I’m done — check shortcut", later}},
        {Stage::Guide{Instruction::ApplyChanges{}}, false, {"I’m done — check shortcut", later}},
    };
    for (const auto& [stage, isPointing, buttons] : cases) {
        EXPECT_EQ(buttonTitles(ShortcutSetupPage::of(stage, std::nullopt, isPointing)), buttons);
    }
}

TEST(ShortcutSetupPageTests, TheStepIndicatorMovesToTheSecondStepOnceReady) {
    const auto introduction = ShortcutSetupPage::of(Stage::Introduction{}, std::nullopt, false);
    // The second value of a badge is its mark, and the third is true for a step still to come. At
    // step 1 that is so for "Try it"; at step 2 it turns false and the mark of "Set up" changes
    // from 1 to a tick.
    EXPECT_EQ(introduction.steps, (std::vector<ShortcutSetupStepBadge>{{"Set up", "1", false}, {"Try it", "2", true}}));
    EXPECT_EQ(introduction.stepAccessibilityLabel, "Shortcut setup, step 1 of 2");
    // Ready and Confirmed share the second step, so the badges do not move when the press is
    // confirmed.
    for (const Stage& stage : {Stage(Stage::Ready{}), Stage(Stage::Confirmed{})}) {
        const auto page = ShortcutSetupPage::of(stage, std::nullopt, false);
        EXPECT_EQ(page.steps, (std::vector<ShortcutSetupStepBadge>{{"Set up", "✓", false}, {"Try it", "2", false}}));
        EXPECT_EQ(page.stepAccessibilityLabel, "Shortcut setup, step 2 of 2");
    }
}

TEST(ShortcutSetupPageTests, TheCardShowsItsHintOnlyWhileNotPointingAndTheErrorBelow) {
    // One stage is built with and without pointing. The hint asks the user to bring Settings
    // forward to see the arrow, so it must be empty while the arrow already shows. The error is
    // passed through as given, even while pointing.
    const Stage guide = Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::spotlightSearch}};
    const auto pointing = ShortcutSetupPage::of(guide, "Open it yourself.", true);
    EXPECT_EQ(pointing.cardTitle, "Turn off this shortcut");
    EXPECT_EQ(pointing.cardHint, "");
    EXPECT_EQ(pointing.error, "Open it yourself.");
    EXPECT_EQ(ShortcutSetupPage::of(guide, std::nullopt, false).cardHint, "Bring Settings forward to see the arrow.");
}

TEST(ShortcutSetupPageTests, WhereTheDesktopRunsTheShortcutTheIntroductionSaysSetUpAddsIt) {
    ShortcutSetupClient desktop;
    // Having this function set is what puts the model on the desktop route. Neither model is
    // started, so both pages show the introduction and the binding returned here plays no part.
    desktop.bindShortcutOnDesktop = [] { return DesktopShortcutBinding{}; };
    const auto guided = ShortcutSetupPage::of(ShortcutSetupModel(ShortcutSetupClient{}, [] {}));
    const auto bound = ShortcutSetupPage::of(ShortcutSetupModel(desktop, [] {}));
    EXPECT_EQ(
        guided.body,
        "We’ll open your desktop’s Settings and point to each control. Follow the arrow, then try your shortcut.");
    EXPECT_EQ(bound.body, "We’ll add Ctrl+Space to your desktop’s keyboard shortcuts to open Kestrovane. Then try your "
                          "shortcut.");
    // Puts the guided text into a copy of the other page and compares the two as a whole, so a
    // difference in another compared field fails the test as well.
    auto boundWithGuidedBody = bound;
    boundWithGuidedBody.body = guided.body;
    EXPECT_EQ(boundWithGuidedBody, guided) << "only the introduction's text differs";
    // After the introduction the two routes must give equal pages in these stages, so a text
    // changed for one of them has to change for both.
    for (const Stage& stage : {Stage(Stage::Unavailable{}), Stage(Stage::Ready{}),
                               Stage(Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::system}})}) {
        EXPECT_EQ(ShortcutSetupPage::of(stage, std::nullopt, false, ShortcutSetupRoute::desktopShortcut),
                  ShortcutSetupPage::of(stage, std::nullopt, false, ShortcutSetupRoute::launcherHotKey));
    }
}

TEST(ShortcutSetupPageTests, WithoutAGuideTheCardsSayWhatToDoOnTheDesktopAndPointNowhere) {
    const std::string later = "I’ll do this later";
    // On the guided route a release page that is not pointing shows the hint about the arrow. The
    // same flag on this route must give an empty hint.
    const auto held = ShortcutSetupPage::of(Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::system}},
                                            std::nullopt, false, ShortcutSetupRoute::unguidedHotKey);
    EXPECT_EQ(held.cardTitle, "Free up Ctrl+Space");
    EXPECT_EQ(held.cardBody, "Another program uses Ctrl+Space, such as a shortcut of your desktop or an input-method "
                             "switcher (fcitx, IBus). Turn it off there. This page goes on by itself once the key is "
                             "free.");
    EXPECT_EQ(held.cardHint, "") << "there is no arrow to bring forward";
    EXPECT_EQ(buttonTitles(held),
              (std::vector<std::string>{"Open keyboard settings", "I’m done — check shortcut", later}));
    const auto search =
        ShortcutSetupPage::of(Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::spotlightSearch}},
                              std::nullopt, false, ShortcutSetupRoute::unguidedHotKey);
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this sentence. The rest of the body is left open.
    EXPECT_EQ(search.cardBody.rfind("Your desktop’s search or launcher uses Ctrl+Space.", 0), 0U);

    // The guided route offers "Show Settings" in this same stage. Here the button checks again,
    // which fits the model accepting check() on this page when there is no guide.
    const auto look = ShortcutSetupPage::of(Stage::Guide{Instruction::KeyboardSettings{}}, std::nullopt, false,
                                            ShortcutSetupRoute::unguidedHotKey);
    EXPECT_EQ(look.cardTitle, "Check your shortcuts");
    EXPECT_EQ(look.cardHint, "");
    EXPECT_EQ(buttonTitles(look), (std::vector<std::string>{"Check again", later}));

    EXPECT_EQ(
        ShortcutSetupPage::of(Stage::Introduction{}, std::nullopt, false, ShortcutSetupRoute::unguidedHotKey).body,
        "We’ll check that Ctrl+Space is free and set it to open Kestrovane. Then try your shortcut.");
}

// Openbox binds the key in its own configuration and has no keyboard settings: the card
// names the program and the file, and points at no settings menu.
TEST(ShortcutSetupPageTests, AHolderNamedByItsConfigurationIsToldWhereToFreeTheKey) {
    const std::string later = "I’ll do this later";
    const Instruction::ReleaseShortcut openbox{
        ShortcutReservation::system, HotKeyHolder{.program = "Openbox", .configuration = "~/.config/openbox/rc.xml"}};
    // The final false says that the desktop has no keyboard settings, which removes the button
    // that would open them. The check button and the one for later remain.
    const auto page =
        ShortcutSetupPage::of(Stage::Guide{openbox}, std::nullopt, false, ShortcutSetupRoute::unguidedHotKey, false);
    EXPECT_EQ(page.cardBody, "Openbox uses Ctrl+Space: a key binding in ~/.config/openbox/rc.xml. Remove it there and "
                             "reload Openbox’s configuration. This page goes on by itself once the key is free.");
    EXPECT_EQ(buttonTitles(page), (std::vector<std::string>{"I’m done — check shortcut", later}));

    // With no holder given, the body falls back to the general text. The buttons stay as above,
    // because they follow the keyboard settings flag and not the holder.
    const auto unnamed = ShortcutSetupPage::of(Stage::Guide{Instruction::ReleaseShortcut{ShortcutReservation::system}},
                                               std::nullopt, false, ShortcutSetupRoute::unguidedHotKey, false);
    EXPECT_EQ(unnamed.cardBody.rfind("Another program uses Ctrl+Space", 0), 0U);
    EXPECT_EQ(buttonTitles(unnamed), (std::vector<std::string>{"I’m done — check shortcut", later}));
}

TEST(ShortcutSetupPageTests, GuidePagesAreSmallerThanTheOthers) {
    // A guide page is 320 by 470, so 40 narrower and 50 shorter than the 360 by 520 of the
    // checking page. The parentheses round the expected size are needed because the macro would
    // otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(ShortcutSetupPage::of(Stage::Guide{Instruction::ApplyChanges{}}, std::nullopt, true).size,
              (ShortcutSetupPanelSize{320, 470}));
    EXPECT_EQ(ShortcutSetupPage::of(Stage::Checking{}, std::nullopt, false).size, (ShortcutSetupPanelSize{360, 520}));
}

} // namespace
