/*
 * Drives the setup model through its stages with no real desktop, keyboard or permission system
 * behind it. A scripted client hands the model closures that count calls and store the handlers
 * they are given. Each test then calls those stored handlers itself, so the order of guidance, key
 * presses, returns and inspection answers is exact and nothing runs in the background. The fixture
 * owns both script and model, and the tests compare the stage, the settings error and the script's
 * counters after each step.
 */
#include "OnboardingFeature/ShortcutSetupModel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace kestrovane;

namespace {

using Stage = ShortcutSetupStage;
using Guidance = ShortcutSettingsGuidance;
using Instruction = ShortcutSetupInstruction;
using Reservation = ShortcutReservation;

// A client whose observations and inspections the test drives by hand.
struct ScriptedShortcutSetupClient {
    // One request to inspect the system shortcut, held open until a test answers it. The token
    // tells whether the model has given up on the answer in the meantime.
    struct Inspection {
        CancellationToken token;
        ShortcutSetupClient::InspectionCompletion completion;
    };

    // Read at the moment of each call, so a test can change it under a running model, as when the
    // permission is granted while the permission page shows.
    bool permission = true;
    // True turns a permission request into a grant; false leaves the permission as it was.
    bool grantOnRequest = false;
    // Whether the desktop's accessibility settings open when the permission is asked for.
    bool accessibilitySettingsOpen = true;
    // False reports a failed opening, but the attempt still counts in keyboardOpenings.
    bool keyboardOpens = true;
    bool registers = true;
    // Requests are appended and stay after being answered, so a test can still reach a superseded
    // one by its index.
    std::vector<Inspection> inspections;
    // Handlers stay in these lists after their observation has ended, so a test can call one late
    // and see it ignored. The sizes tell how often observing began; the active counters below tell
    // how many observations still run.
    std::vector<std::function<void()>> activationHandlers;
    std::vector<std::function<void()>> returnHandlers;
    std::vector<std::function<void(const Guidance&)>> guidanceHandlers;
    int activeActivationObservations = 0;
    int activeReturnObservations = 0;
    int activeGuidanceObservations = 0;
    int keyboardOpenings = 0;
    int permissionRequests = 0;
    int registrations = 0;
    // Set: the desktop runs the launcher's shortcut itself and answers each binding with these.
    std::optional<DesktopShortcutBinding> desktopBinding;
    // False: the desktop's Settings cannot be read (no guide), as on Openbox, Xfce or MATE.
    bool guides = true;
    // False: the desktop has no keyboard settings to open (Openbox).
    bool hasKeyboardSettings = true;
    int desktopBindings = 0;
    // Holds celebrate and complete in the order they happen, so one comparison covers both their
    // order and their number.
    std::vector<std::string> events;

    // The closures capture this, so the script must outlive the model and keep its address.
    // guides, hasKeyboardSettings and the presence of desktopBinding are settled here and must be
    // set before the model is made; the other settings are read at each call.
    ShortcutSetupClient client() {
        // Counts an observation as begun and returns the closure that ends it. The flag is shared
        // between copies of that closure, so ending twice, or through two copies, lowers the
        // counter once: 1 goes to 0 and never to -1.
        const auto counted = [](int& active) {
            ++active;
            return [&active, once = std::make_shared<bool>(false)] {
                if (!std::exchange(*once, true)) {
                    --active;
                }
            };
        };
        return {
            .inspectSystemShortcut =
                [this](CancellationToken token, ShortcutSetupClient::InspectionCompletion completion) {
                    inspections.push_back({std::move(token), std::move(completion)});
                },
            .registerLauncherShortcut =
                [this] {
                    ++registrations;
                    return registers;
                },
            .bindShortcutOnDesktop = desktopBinding ? std::function<DesktopShortcutBinding()>([this] {
                // The answer is read at each call, so a test can change it for a running model,
                // but desktopBinding must not be emptied while that model can still bind.
                ++desktopBindings;
                return *desktopBinding;
            })
                                                    : nullptr,
            .observeLauncherActivation =
                [this, counted](std::function<void()> handler) {
                    activationHandlers.push_back(std::move(handler));
                    return counted(activeActivationObservations);
                },
            .observeReturnToApp =
                [this, counted](std::function<void()> handler) {
                    returnHandlers.push_back(std::move(handler));
                    return counted(activeReturnObservations);
                },
            .openKeyboardSettings =
                [this] {
                    ++keyboardOpenings;
                    return keyboardOpens;
                },
            .guidancePermissionGranted = [this] { return permission; },
            .requestGuidancePermission =
                [this] {
                    ++permissionRequests;
                    permission = permission || grantOnRequest;
                    // True may mean only that the accessibility settings opened, so the result is
                    // no proof of a grant. It is false when there is neither permission nor a
                    // settings page to open.
                    return permission || accessibilitySettingsOpen;
                },
            .observeSettingsGuidance =
                [this, counted](std::function<void(const Guidance&)> handler) {
                    guidanceHandlers.push_back(std::move(handler));
                    return counted(activeGuidanceObservations);
                },
            .celebrateActivation = [this] { events.emplace_back("celebrate"); },
            .guidesInDesktopSettings = guides,
            .hasKeyboardSettings = hasKeyboardSettings,
        };
    }

    // Answers as a client that honours its token: a cancelled inspection gets no completion. An
    // index out of range makes at() throw.
    void answer(Reservation reservation, std::size_t index) {
        auto& inspection = inspections.at(index);
        if (!inspection.token.isCancelled()) {
            inspection.completion(ShortcutHolding{reservation});
        }
    }
    // With no inspection made yet, size() - 1 wraps round to the largest std::size_t and at()
    // throws, so the test fails instead of reading past the vector.
    void answerLast(Reservation reservation) { answer(reservation, inspections.size() - 1); }
    // Takes a whole holding, so a test can name the program that has the key. It does not look at
    // the token and needs at least one inspection in the list.
    void answerLast(const ShortcutHolding& holding) { inspections.back().completion(holding); }
    // Calls the newest handler, whether or not its observation still runs. Some guidance
    // observation must have begun before.
    void guide(const Guidance& guidance) { guidanceHandlers.back()(guidance); }
};

// The script is declared before the model, so the model is destroyed first and closures it calls
// on the way out still find the counters alive.
class ShortcutSetupModelTests : public ::testing::Test {
protected:
    ShortcutSetupModel& makeStarted() {
        auto& subject = make();
        subject.start();
        return subject;
    }
    // Reads the script's fixed settings through client(), then replaces any earlier model. A
    // reference returned by an earlier call dangles from then on.
    ShortcutSetupModel& make() {
        model =
            std::make_unique<ShortcutSetupModel>(script.client(), [this] { script.events.emplace_back("complete"); });
        return *model;
    }
    // Started, guided to the keyboard settings, checked and answered.
    ShortcutSetupModel& inspected(Reservation reservation) {
        auto& subject = makeStarted();
        subject.showSystemSettings();
        // The check needs this step: on the guided keyboard settings page check() does nothing,
        // and there would be no inspection to answer.
        script.guide(Guidance::ApplyChanges{});
        subject.check();
        script.answerLast(reservation);
        return subject;
    }

    ScriptedShortcutSetupClient script;
    std::unique_ptr<ShortcutSetupModel> model;
};

// The empty handler list also shows that building a model observes nothing; observing begins with
// start().
TEST_F(ShortcutSetupModelTests, AFreshModelIgnoresEverythingUntilStarted) {
    auto& subject = make();
    EXPECT_EQ(subject.stage(), Stage(Stage::Introduction{}));
    subject.check();
    subject.showSystemSettings();
    subject.enableGuidedSetup();
    EXPECT_EQ(subject.stage(), Stage(Stage::Introduction{}));
    EXPECT_TRUE(script.inspections.empty());
    EXPECT_EQ(script.keyboardOpenings, 0);
    EXPECT_TRUE(script.activationHandlers.empty());
}

// Two things must succeed for Ready: the desktop makes the binding and the launcher registers.
// Bound with registers false therefore ends in Unavailable, the same as a failed binding, while a
// key held elsewhere leads to the page that names its holder.
TEST_F(ShortcutSetupModelTests, WhereTheDesktopRunsTheShortcutSettingUpMakesItAndOnlyAHeldKeyOpensSettings) {
    using Outcome = DesktopShortcutBinding::Outcome;
    struct Case {
        DesktopShortcutBinding binding;
        bool registers;
        Stage expected;
    };
    const std::vector<Case> cases = {
        {{Outcome::bound}, true, Stage::Ready{}},
        {{Outcome::bound}, false, Stage::Unavailable{}},
        {{Outcome::failed}, true, Stage::Unavailable{}},
        {{Outcome::heldElsewhere, Reservation::spotlightSearch},
         true,
         Stage::Guide{Instruction::ReleaseShortcut{Reservation::spotlightSearch}}},
    };
    for (const auto& testCase : cases) {
        // Resets the script in place, so its address stays the same. The previous model is still
        // alive here and goes only when make() assigns the next one.
        script = {};
        script.desktopBinding = testCase.binding;
        script.registers = testCase.registers;
        auto& subject = makeStarted();
        subject.showSystemSettings();
        EXPECT_EQ(subject.stage(), testCase.expected);
        EXPECT_EQ(script.desktopBindings, 1);
        EXPECT_EQ(script.keyboardOpenings, 0) << "nothing to do in Settings yet";
        EXPECT_TRUE(script.inspections.empty());
    }

    // The held key freed in Settings: the check makes the binding this time, and the
    // first press confirms.
    script.desktopBinding = {Outcome::bound};
    // Goes on with the model of the last case, which stands on the release page with one binding
    // attempt counted.
    model->showSystemSettings();
    EXPECT_EQ(script.keyboardOpenings, 1) << "past the introduction the button shows Settings";
    script.guide(Guidance::ApplyChanges{});
    model->check();
    // An unreadable reservation does not stop the attempt: the model goes on to bind, which takes
    // desktopBindings from 1 to 2.
    script.answerLast(Reservation::unknown);
    EXPECT_EQ(script.desktopBindings, 2);
    EXPECT_EQ(model->stage(), Stage(Stage::Ready{}));
    script.activationHandlers.back()();
    EXPECT_EQ(model->stage(), Stage(Stage::Confirmed{}));
}

// With neither a guide nor a desktop binding the route is unguidedHotKey, and setting up begins
// with an inspection. Opening the settings would fail from the start here, yet no error shows
// until the instructions are asked for.
TEST_F(ShortcutSetupModelTests, WithoutAGuideSettingUpChecksTheKeyAndTakesItWhenFree) {
    script.guides = false;
    script.keyboardOpens = false;
    auto& subject = makeStarted();
    EXPECT_EQ(subject.route(), ShortcutSetupRoute::unguidedHotKey);
    subject.showSystemSettings();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    EXPECT_EQ(script.keyboardOpenings, 0) << "no Settings open while the key may be free";
    script.answerLast(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));
    EXPECT_EQ(subject.settingsError(), std::nullopt);
    EXPECT_EQ(script.guidanceHandlers.size(), 0U);

    // "Not opening? Show setup instructions": what to look for, and the desktop's
    // keyboard settings where it has them; the page waits for the user's check.
    subject.showSystemSettings();
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    EXPECT_EQ(subject.settingsError(), ShortcutSetupModel::unguidedKeyboardSettingsError);
    // This page stays put on ApplyChanges, whereas on the page that names a holder the same
    // guidance starts a check.
    script.guide(Guidance::ApplyChanges{});
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    EXPECT_FALSE(subject.isPointingAtSettings()) << "nothing to point at";
    subject.check();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    EXPECT_EQ(subject.settingsError(), std::nullopt) << "the instructions' hint goes with them";
}

// On this route guidance tells who holds the key, not where to click. ReleaseShortcut swaps the
// named holder on the page, from system to spotlightSearch, and ApplyChanges starts an inspection
// without any call to check().
TEST_F(ShortcutSetupModelTests, WithoutAGuideAHeldKeyNamesItsHolderAndGoesOnOnceFreed) {
    script.guides = false;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    script.answerLast(Reservation::system);
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::system}}));
    subject.showSystemSettings(); // "Open keyboard settings"
    EXPECT_EQ(script.keyboardOpenings, 1);
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::system}}))
        << "the page naming the holder stays";
    script.guide(Guidance::ReleaseShortcut{Reservation::spotlightSearch});
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::spotlightSearch}}));
    script.guide(Guidance::ApplyChanges{}); // the key is free: nothing to apply
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    script.answerLast(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));
}

// Openbox: the window manager's own binding holds the key, and there are no keyboard
// settings to send the user to, so none are opened and no error points at a menu.
TEST_F(ShortcutSetupModelTests, WithoutKeyboardSettingsTheHolderIsNamedAndNoSettingsAreOpened) {
    script.guides = false;
    script.hasKeyboardSettings = false;
    const HotKeyHolder openbox{.program = "Openbox", .configuration = "~/.config/openbox/rc.xml"};
    auto& subject = makeStarted();
    subject.showSystemSettings();
    // The full holding is passed so that program and configuration reach the instruction; the
    // reservation alone would leave the holder out.
    script.answerLast(ShortcutHolding{Reservation::system, openbox});
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::system, openbox}}));
    EXPECT_FALSE(subject.hasKeyboardSettings());

    subject.showSystemSettings();
    // Failed attempts are counted too, so zero means the opener was not called at all.
    EXPECT_EQ(script.keyboardOpenings, 0);
    EXPECT_EQ(subject.settingsError(), std::nullopt);
    script.guide(Guidance::ApplyChanges{}); // the binding was removed
    script.answerLast(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));
}

// start() has already begun observing presses and returns, so those handlers exist and can be
// called. Guidance is not yet observed at this point, hence its empty list.
TEST_F(ShortcutSetupModelTests, TheIntroductionIgnoresGuidanceReturnsPressesAndChecks) {
    auto& subject = makeStarted();
    subject.check();
    script.activationHandlers.back()();
    script.returnHandlers.back()();
    EXPECT_EQ(subject.stage(), Stage(Stage::Introduction{}));
    EXPECT_TRUE(script.inspections.empty());
    EXPECT_TRUE(script.guidanceHandlers.empty());
    EXPECT_TRUE(script.events.empty());
}

TEST_F(ShortcutSetupModelTests, StartTwiceObservesOnceAndARestartDropsTheFirstLifeCycle) {
    auto& subject = makeStarted();
    // The second start() adds no handlers, so both lists stay at 1. After a stop() the next
    // start() observes afresh and brings the activation list to 2.
    subject.start();
    EXPECT_EQ(script.activationHandlers.size(), 1U);
    EXPECT_EQ(script.returnHandlers.size(), 1U);

    subject.showSystemSettings();
    script.guide(Guidance::ApplyChanges{});
    subject.stop();
    EXPECT_EQ(script.activeActivationObservations, 0);
    EXPECT_EQ(script.activeReturnObservations, 0);
    EXPECT_EQ(script.activeGuidanceObservations, 0);
    subject.start();
    // stop() alone keeps the stage, so it is start() that goes back to the introduction.
    EXPECT_EQ(subject.stage(), Stage(Stage::Introduction{}));
    EXPECT_EQ(script.activationHandlers.size(), 2U);

    subject.showSystemSettings();
    // If this old handler still reached the model, the stage would turn to Spotlight.
    script.guidanceHandlers.front()(Guidance::Spotlight{}); // from the first life cycle
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
}

// Guidance is observed on the permission page already, because that is how the model learns of a
// grant made outside the app. PermissionRequired changes nothing there, while NotVisible is enough
// to go on and open the keyboard settings.
TEST_F(ShortcutSetupModelTests, WithoutPermissionTheFirstOtherGuidanceOpensTheKeyboardSettings) {
    script.permission = false;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    EXPECT_EQ(subject.stage(), Stage(Stage::PermissionRequired{}));
    EXPECT_EQ(script.keyboardOpenings, 0);
    EXPECT_EQ(script.activeGuidanceObservations, 1);

    // The request returns true here since the accessibility settings opened, but the permission is
    // still missing. The model must not move on from that result alone.
    subject.enableGuidedSetup(); // still refused
    EXPECT_EQ(script.permissionRequests, 1);
    EXPECT_EQ(subject.stage(), Stage(Stage::PermissionRequired{}));
    script.guide(Guidance::PermissionRequired{});
    EXPECT_EQ(subject.stage(), Stage(Stage::PermissionRequired{}));
    EXPECT_FALSE(subject.isPointingAtSettings());

    script.permission = true; // granted in the desktop's settings
    script.guide(Guidance::NotVisible{});
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    EXPECT_EQ(script.keyboardOpenings, 1);
    // Moving on from the permission page must not leave a second observation running beside the
    // first.
    EXPECT_EQ(script.activeGuidanceObservations, 1);
}

// The request returns false here, as it neither grants anything nor opens a page. The model stays
// where it is and shows the accessibility error.
TEST_F(ShortcutSetupModelTests, EnablingGuidedSetupWhereNothingCanTurnOnAccessibilitySaysSo) {
    script.permission = false;
    script.accessibilitySettingsOpen = false;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    subject.enableGuidedSetup();
    EXPECT_EQ(subject.stage(), Stage(Stage::PermissionRequired{}));
    EXPECT_EQ(subject.settingsError(), std::string(ShortcutSetupModel::accessibilitySettingsError));
}

// The request itself sets the permission, so the model goes on at once; no guidance is delivered
// in this test.
TEST_F(ShortcutSetupModelTests, EnablingGuidedSetupContinuesWhenTheRequestGrantsIt) {
    script.permission = false;
    script.grantOnRequest = true;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    subject.enableGuidedSetup();
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    EXPECT_EQ(script.keyboardOpenings, 1);
}

// A failed opening does not hold the user up: the guide page shows anyway, with an error that says
// how to get there by hand.
TEST_F(ShortcutSetupModelTests, KeyboardSettingsThatDoNotOpenStillGuideWithTheErrorUntilTheNextShowOrCheck) {
    script.keyboardOpens = false;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    EXPECT_EQ(subject.settingsError(), "Open your desktop’s Settings, then choose Keyboard.");
    script.keyboardOpens = true;
    subject.showSystemSettings();
    EXPECT_EQ(subject.settingsError(), std::nullopt);

    // Fails once more so that there is an error for the check to clear; otherwise the last
    // expectation would already hold before it.
    script.keyboardOpens = false;
    subject.showSystemSettings();
    script.guide(Guidance::ApplyChanges{});
    subject.check();
    script.answerLast(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));
    EXPECT_EQ(subject.settingsError(), std::nullopt) << "no hint to open Settings on the page to press the key";
}

TEST_F(ShortcutSetupModelTests, GuidanceMovesTheCardAndSetsPointing) {
    auto& subject = makeStarted();
    subject.showSystemSettings();
    struct Case {
        Guidance guidance;
        Stage stage;
        bool isPointing;
    };
    // The cases run in order on one model, so each starts from the stage left by the one before.
    // NotVisible keeps the Spotlight page and only turns pointing off. KeyboardSettings stands
    // before ApplyChanges because, in the other order, the keyboard page can start a check, as the
    // next test shows.
    const std::vector<Case> cases = {
        {Guidance::Spotlight{}, Stage::Guide{Instruction::Spotlight{}}, true},
        {Guidance::NotVisible{}, Stage::Guide{Instruction::Spotlight{}}, false},
        {Guidance::ReleaseShortcut{Reservation::spotlightFinder},
         Stage::Guide{Instruction::ReleaseShortcut{Reservation::spotlightFinder}}, true},
        {Guidance::KeyboardSettings{}, Stage::Guide{Instruction::KeyboardSettings{}}, true},
        {Guidance::ApplyChanges{}, Stage::Guide{Instruction::ApplyChanges{}}, true},
        {Guidance::PermissionRequired{}, Stage::PermissionRequired{}, false},
    };
    for (const auto& [guidance, stage, isPointing] : cases) {
        script.guide(guidance);
        EXPECT_EQ(subject.stage(), stage);
        EXPECT_EQ(subject.isPointingAtSettings(), isPointing);
    }
}

TEST_F(ShortcutSetupModelTests, AHeldKeyGuidesToReleaseItAndTheKeyboardPageAfterApplyingChecksAgain) {
    auto& subject = inspected(Reservation::system);
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::system}}));
    EXPECT_EQ(script.activeGuidanceObservations, 1);
    EXPECT_EQ(script.guidanceHandlers.size(), 2U); // restarted after the check stopped it

    script.guide(Guidance::ApplyChanges{});
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ApplyChanges{}}));
    // Seeing the keyboard page again after ApplyChanges is taken to mean the changes were applied.
    // The model then inspects by itself, which takes the inspections from 1 to 2, and stops
    // observing guidance meanwhile.
    script.guide(Guidance::KeyboardSettings{});
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    EXPECT_FALSE(subject.isPointingAtSettings());
    EXPECT_EQ(script.inspections.size(), 2U);
    EXPECT_EQ(script.activeGuidanceObservations, 0);
}

// A free key is not enough for Ready; the registration must succeed too. The first attempt fails
// and the second works, which makes the 2 registrations counted at the end.
TEST_F(ShortcutSetupModelTests, AFreeKeyThatDoesNotRegisterIsUnavailableAndCheckAgainRetries) {
    script.registers = false;
    auto& subject = inspected(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Unavailable{}));
    script.registers = true;
    subject.check();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    script.answerLast(Reservation::unknown); // unreadable counts as free
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));
    EXPECT_EQ(script.registrations, 2);
}

TEST_F(ShortcutSetupModelTests, ThePressInReadyCelebratesThenCompletesOnce) {
    auto& subject = inspected(Reservation::none);
    ASSERT_EQ(subject.stage(), Stage(Stage::Ready{}));
    script.activationHandlers.back()();
    EXPECT_EQ(subject.stage(), Stage(Stage::Confirmed{}));
    // A press in Confirmed must change nothing. Handled like the first, it would leave four events
    // in place of two.
    script.activationHandlers.back()();
    EXPECT_EQ(script.events, (std::vector<std::string>{"celebrate", "complete"}));
}

// The key can be taken while the user is away, so a return in Ready drops that stage and inspects
// again. The introduction ignores the same return.
TEST_F(ShortcutSetupModelTests, ReturningInReadyInspectsAgainAndFindsTheKeyTakenBack) {
    auto& subject = inspected(Reservation::none);
    script.returnHandlers.back()();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    script.answerLast(Reservation::spotlightSearch);
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::ReleaseShortcut{Reservation::spotlightSearch}}));
}

// On the guided route the keyboard settings and Spotlight pages have no check button, and check()
// does nothing there. Without a guide, the keyboard settings page does accept it.
TEST_F(ShortcutSetupModelTests, ChecksOnlyActInTheStagesThatOfferThem) {
    auto& subject = makeStarted();
    subject.showSystemSettings(); // keyboard settings
    subject.check();
    script.guide(Guidance::Spotlight{});
    subject.check();
    EXPECT_TRUE(script.inspections.empty());
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::Spotlight{}}));
}

// Two barriers are tested: the model cancels the token of an inspection it abandons, and it also
// ignores a completion that arrives in spite of that. The second matters because a client may
// already be delivering its answer when the token is cancelled.
TEST_F(ShortcutSetupModelTests, LateInspectionsAreDropped) {
    auto& subject = makeStarted();
    subject.showSystemSettings();
    script.guide(Guidance::ApplyChanges{});
    subject.check();
    subject.showSystemSettings(); // abandons the inspection
    EXPECT_TRUE(script.inspections.front().token.isCancelled());
    script.inspections.front().completion({Reservation::none}); // delivered regardless of the token
    EXPECT_EQ(subject.stage(), Stage(Stage::Guide{Instruction::KeyboardSettings{}}));
    // The late answer said the key was free, so accepting it would have registered the shortcut.
    EXPECT_EQ(script.registrations, 0);

    script.guide(Guidance::ApplyChanges{});
    subject.check();
    subject.check(); // a newer check supersedes the first
    // Index 0 is the abandoned inspection, 1 the superseded one and 2 the current one. Only an
    // answer to 2 may end Checking.
    script.answer(Reservation::system, 1);
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    script.answerLast(Reservation::none);
    EXPECT_EQ(subject.stage(), Stage(Stage::Ready{}));

    subject.check();
    // Keeps the completion to call it once the model is gone. No expectation follows, so only a
    // crash or a memory checker's report would fail this part, and subject must not be used after
    // the reset.
    auto late = std::move(script.inspections.back());
    model.reset(); // a released model ignores its late handlers
    late.completion({Reservation::none});
}

TEST_F(ShortcutSetupModelTests, StopKeepsTheStageAndEndsEverything) {
    script.keyboardOpens = false;
    auto& subject = makeStarted();
    subject.showSystemSettings();
    script.guide(Guidance::ApplyChanges{});
    subject.check();
    script.answerLast(Reservation::system);
    script.guide(Guidance::ApplyChanges{});
    ASSERT_TRUE(subject.isPointingAtSettings());
    // Leaves an inspection unanswered, so that stop() has one to cancel.
    subject.check();
    subject.stop();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
    EXPECT_FALSE(subject.isPointingAtSettings());
    EXPECT_TRUE(script.inspections.back().token.isCancelled());
    // No counter can fall below zero, as each observation is subtracted once at most, so a sum of
    // 0 means that each of the three is 0.
    EXPECT_EQ(script.activeGuidanceObservations + script.activeActivationObservations + script.activeReturnObservations,
              0);
    script.activationHandlers.back()();
    script.returnHandlers.back()();
    EXPECT_EQ(subject.stage(), Stage(Stage::Checking{}));
}

} // namespace
