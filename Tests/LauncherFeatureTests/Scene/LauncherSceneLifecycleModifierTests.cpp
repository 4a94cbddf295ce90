/*
 * Checks how changes in the launcher scene become side effects. The modifier compares new inputs
 * with the previous ones, turns differences into events, and a reducer answers each event with
 * directives and resets of the scene state; the modifier then carries the directives out through
 * callbacks and two optional bridges. The first test covers the reducer alone, and the others run
 * the modifier with recording callbacks. The order of calls matters: appear comes first and sets
 * what update compares with, and disappear or destruction undoes the registrations.
 */
#include "LauncherFeature/Scene/LauncherSceneLifecycleModifier.hpp"

#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kestrovane;
namespace Events = LauncherSceneLifecycleEvents;
namespace LifecycleDirectives = LauncherSceneLifecycleDirectives;
using LifecycleDirective = LauncherSceneLifecycleDirective;
using Inputs = LauncherSceneLifecycleModifier::Inputs;

namespace {

// The scene state with every field the reducer may reset moved off its initial value.
void dirty(LauncherSceneState& state) {
    // Each value differs from what a reset leaves behind, namely false, false and 0, so a reset
    // that didn't happen shows up.
    state.setIsInlineResultsExpanded(true);
    state.setIsShowResultsSelected(true);
    state.setSelectedTrackingTimelineEventIndex(3);
}

// The defaults repeat the values that dirty() sets. A case therefore names only the fields its
// event resets, and any other field must come through unchanged.
struct StateAfter {
    bool expanded = true;
    bool showResultsSelected = true;
    int timelineIndex = 3;
};

} // namespace

// FocusSearch carries whether focus is forced: appearing, a removed document and a closed tracking
// command force it, while a closed palette or a new inline result only asks. A closed palette over
// a document releases focus instead, as the document keeps the keyboard. The timeline index
// returns to 0 on any change of the opened tracking command, even from one parcel to another.
TEST(LauncherSceneLifecycleModifierTests, TheReducerAnswersEachEventWithItsDirectivesAndResets) {
    struct Case {
        const char* name;
        LauncherSceneLifecycleEvent event;
        std::vector<LifecycleDirective> directives;
        StateAfter state{};
    };
    const std::vector<Case> cases = {
        {"appeared with focus",
         Events::Appeared{true, true},
         {LifecycleDirectives::InstallKeyHandler{}, LifecycleDirectives::UpdateLoading{true},
          LifecycleDirectives::FocusSearch{true}}},
        {"appeared without focus",
         Events::Appeared{false, false},
         {LifecycleDirectives::InstallKeyHandler{}, LifecycleDirectives::UpdateLoading{false}}},
        {"presentation with a document",
         Events::PresentationChanged{true},
         {LifecycleDirectives::InstallKeyHandler{}, LifecycleDirectives::ReleaseSearchFocus{}}},
        {"presentation without a document",
         Events::PresentationChanged{false},
         {LifecycleDirectives::InstallKeyHandler{}, LifecycleDirectives::FocusSearch{true}}},
        {"palette opened",
         Events::ActionPaletteVisibilityChanged{true, false},
         {LifecycleDirectives::ReleaseSearchFocus{}}},
        {"palette closed over a document",
         Events::ActionPaletteVisibilityChanged{false, true},
         {LifecycleDirectives::ReleaseSearchFocus{}}},
        {"palette closed",
         Events::ActionPaletteVisibilityChanged{false, false},
         {LifecycleDirectives::FocusSearch{false}}},
        {"tracking command closed",
         Events::OpenedTrackingCommandChanged{"tracking:1", std::nullopt},
         {LifecycleDirectives::FocusSearch{true}},
         {.timelineIndex = 0}},
        {"tracking command opened",
         Events::OpenedTrackingCommandChanged{std::nullopt, "tracking:1"},
         {},
         {.timelineIndex = 0}},
        {"tracking command replaced",
         Events::OpenedTrackingCommandChanged{"tracking:1", "tracking:2"},
         {},
         {.timelineIndex = 0}},
        {"loading", Events::LoadingChanged{true}, {LifecycleDirectives::UpdateLoading{true}}},
        {"event count", Events::TrackingEventCountChanged{2}, {LifecycleDirectives::ClampTrackingSelection{2}}},
        {"disappeared",
         Events::Disappeared{},
         {LifecycleDirectives::ReleaseSearchFocus{}, LifecycleDirectives::RemoveKeyHandler{},
          LifecycleDirectives::CancelTasks{}}},
        {"new inline result",
         Events::InlineResultChanged{},
         {LifecycleDirectives::FocusSearch{false}},
         {.expanded = false, .showResultsSelected = false, .timelineIndex = 0}},
        {"expanded tracking", Events::ExpandedTrackingChanged{}, {}, {.timelineIndex = 0}},
        {"query", Events::QueryChanged{}, {}, {.showResultsSelected = false, .timelineIndex = 0}},
    };
    for (const auto& c : cases) {
        LauncherSceneState state;
        // Has to come after the state is built and before the reducer runs; on a fresh state the
        // resets couldn't be told from doing nothing.
        dirty(state);
        // The call does two things: it returns the directives and resets the state in place, so
        // the state is read only afterwards.
        EXPECT_EQ(LauncherSceneLifecycleModifier::directives(c.event, state), c.directives) << c.name;
        EXPECT_EQ(state.isInlineResultsExpanded(), c.state.expanded) << c.name;
        EXPECT_EQ(state.isShowResultsSelected(), c.state.showResultsSelected) << c.name;
        EXPECT_EQ(state.selectedTrackingTimelineEventIndex(), c.state.timelineIndex) << c.name;
    }
}

namespace {

// A modifier whose callbacks and key-router actions record what they are asked.
struct ModifierFixture {
    // Without bridges the modifier gets null pointers and has to work from its callbacks alone.
    // The bridge members exist in either case, so a test can show that they were left untouched.
    explicit ModifierFixture(bool withBridges = true)
        : modifier(
              state, withBridges ? &keyBridge : nullptr, withBridges ? &lifecycleBridge : nullptr,
              {
                  .moveTrackingTimeline = [this](int step) { calls.push_back("timeline " + std::to_string(step)); },
                  .setShowResultsSelected =
                      [this](bool selected) { calls.push_back(selected ? "select button" : "deselect button"); },
                  .revealInlineResults = [this] { calls.push_back("reveal"); },
                  .focusSearch = [this] { calls.push_back("router focus"); },
                  .stepInlineArgumentFocus =
                      [this](bool backward) {
                          calls.push_back(backward ? "previous field" : "next field");
                          // Returning true tells the router that the step was handled; the form
                          // and auth steps return false, as this scene has neither.
                          return true;
                      },
                  .stepFormFocus = [](bool) { return false; },
                  .stepAuthFocus = [] { return false; },
                  .pressFocusedAuthButton = [] { return false; },
              },
              {
                  .onFocusSearch = [this](bool force) { calls.push_back(force ? "force focus" : "focus"); },
                  .onReleaseSearchFocus = [this] { calls.push_back("release"); },
                  .onUpdateLoading = [this](bool on) { calls.push_back(on ? "loading on" : "loading off"); },
                  .onClampTrackingSelection = [this] { calls.push_back("clamp"); },
              }) {}

    // Hands over the calls and leaves the list empty, so a check sees only what happened since the
    // one before.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    // The next members build on each other: the executor takes the clock, and the lifecycle bridge
    // takes the executor.
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherSceneState state;
    LauncherViewKeyBridge keyBridge;
    LauncherViewLifecycleBridge lifecycleBridge{executor};
    // Must stay the last member. Its constructor takes the state and the bridges, which have to
    // exist by then, and as it is destroyed first it can still reach them while it unregisters.
    LauncherSceneLifecycleModifier modifier;
};

const LauncherKeyIntent moveDown = LauncherKeyIntents::MoveSelection{1};

// An answer with further results behind it and nothing selected or expanded. In this state a move
// down goes to the button that reveals the results.
Inputs collapsedAnswer() {
    return {.keyRoutingSnapshot = {.hasInlineResult = true, .hasAdditionalSearchResults = true},
            .inlineResultID = "calc:4",
            .query = "2+2"};
}

} // namespace

TEST(LauncherSceneLifecycleModifierTests, AppearingWithoutBridgesUpdatesLoadingAndForcesFocus) {
    ModifierFixture f(false);
    f.modifier.appear({.isLoading = true});
    EXPECT_EQ(f.take(), (std::vector<std::string>{"loading on", "force focus"}));
    EXPECT_TRUE(f.modifier.allowsFocus());
    // With a null key bridge the handler can't be installed, so the fixture's own bridge leaves
    // the key unhandled.
    EXPECT_FALSE(f.keyBridge.handle(moveDown));
}

TEST(LauncherSceneLifecycleModifierTests, AppearingWhileDismissingReleasesOnceAndNeverTakesFocus) {
    ModifierFixture f;
    // The dismissal starts before the scene appears, so the modifier must learn of it on
    // registering instead of waiting for a later notice.
    f.lifecycleBridge.prepareForDismissal([] {});
    f.modifier.appear({});
    EXPECT_EQ(f.take(), (std::vector<std::string>{"release", "loading off"}));
    EXPECT_FALSE(f.modifier.allowsFocus());

    // The opening palette releases focus once. The closing one answers with a focus request, which
    // is what the running dismissal has to block.
    f.modifier.update({.isActionPaletteVisible = true});
    f.modifier.update({});
    EXPECT_EQ(f.take(), std::vector<std::string>{"release"}); // closing the palette asks for focus: dropped

    // Ends the dismissal. The bridge asks the registered owner to take focus again, and this time
    // the request gets through, forced.
    f.lifecycleBridge.presented();
    EXPECT_EQ(f.take(), std::vector<std::string>{"force focus"});
    EXPECT_TRUE(f.modifier.allowsFocus());
}

// Several inputs can change in one update, and the resulting calls must come in a fixed order: a
// new inline result asks for focus before loading is switched on, and the clamp for a shorter
// timeline follows the releases for the document. The button flag is checked too, because typing
// resets the state without making any call.
TEST(LauncherSceneLifecycleModifierTests, ChangesBecomeEventsInTheirDeclaredOrder) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
        std::vector<std::string> calls;
        bool buttonStaysSelected;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Inputs&) {}, {}, true},
        {"typing deselects the button without focusing", [](Inputs& next) { next.query = "2+3"; }, {}, false},
        {"a new inline result and loading",
         [](Inputs& next) {
             next.inlineResultID = "calc:5";
             next.isLoading = true;
         },
         {"focus", "loading on"},
         false},
        {"a revision with a document, then the timeline shrank",
         [](Inputs& next) {
             next.presentationRevision = 1;
             next.hasPresentedDocument = true;
             next.trackingEventCount = 2;
         },
         {"release", "release", "clamp"},
         true},
        {"a tracking command closed",
         [](Inputs& next) { next.openedTrackingCommandID.reset(); },
         {"force focus"},
         true},
    };
    for (const auto& c : cases) {
        ModifierFixture f;
        auto inputs = collapsedAnswer();
        // Set before appearing, so the last case has an opened command to close; the other cases
        // leave it alone and must see no event for it.
        inputs.openedTrackingCommandID = "tracking:1";
        f.modifier.appear(inputs);
        // Selected only after appear, so the flag read at the end reflects the update alone.
        f.state.setIsShowResultsSelected(true);
        // Throws away the calls made by appearing, which the expected lists don't contain.
        f.take();
        c.change(inputs);
        f.modifier.update(inputs);
        EXPECT_EQ(f.take(), c.calls) << c.name;
        EXPECT_EQ(f.state.isShowResultsSelected(), c.buttonStaysSelected) << c.name;
    }
}

TEST(LauncherSceneLifecycleModifierTests, TheKeyHandlerRoutesWithTheNewestSnapshotUntilTheSurfaceGoes) {
    ModifierFixture f;
    f.modifier.appear(collapsedAnswer());
    f.take();
    EXPECT_TRUE(f.keyBridge.handle(moveDown));
    EXPECT_EQ(f.take(), std::vector<std::string>{"select button"});

    // The callback only records the request, so the selected button has to be fed back by hand.
    // The next press must use this updated snapshot: with the one from appear it would select the
    // button again instead of revealing the results.
    auto selected = collapsedAnswer();
    selected.keyRoutingSnapshot.isShowResultsSelected = true;
    f.modifier.update(selected);
    EXPECT_TRUE(f.keyBridge.handle(moveDown));
    EXPECT_EQ(f.take(), std::vector<std::string>{"reveal"});

    // Removes the handler, so the same key that was handled twice is now left for others.
    f.modifier.disappear();
    EXPECT_FALSE(f.keyBridge.handle(moveDown));
}

TEST(LauncherSceneLifecycleModifierTests, DisappearingUnregistersFirstThenReleasesRemovesAndCancels) {
    ModifierFixture f;
    // Registered before the modifier and therefore beneath it. When the modifier unregisters,
    // focus passes back to this owner, which makes that moment visible in the list of calls.
    const auto below = f.lifecycleBridge.registerFocusOwner(
        LauncherViewLifecycleBridge::FocusOwnerID::make(), [&f] { f.calls.push_back("other owner focus"); }, [] {});
    f.modifier.appear({});
    f.state.focusTask = CancellationToken();
    // Keeps a copy of the token, because disappear also empties the optional in the state; the
    // copy still reports the cancellation.
    const auto task = *f.state.focusTask;
    f.take();

    f.modifier.disappear();
    // The other owner's entry comes first, so unregistering happens before the modifier lets go of
    // the search field.
    EXPECT_EQ(f.take(), (std::vector<std::string>{"other owner focus", "release"}));
    EXPECT_FALSE(f.keyBridge.handle(moveDown));
    EXPECT_TRUE(task.isCancelled());
    EXPECT_FALSE(f.state.focusTask);
}

// Ends the modifier's life without calling disappear. Its destructor alone has to take back both
// registrations, since the bridges live on and would otherwise call into a destroyed object.
TEST(LauncherSceneLifecycleModifierTests, ADestroyedModifierLeavesNeitherKeyHandlerNorFocusOwner) {
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherViewKeyBridge keyBridge;
    LauncherViewLifecycleBridge lifecycleBridge{executor};
    LauncherSceneState state;
    int focusRequests = 0;
    {
        LauncherSceneLifecycleModifier modifier(state, &keyBridge, &lifecycleBridge,
                                                {[](int) {}, [](bool) {}, [] {}, [] {}, [](bool) { return false; },
                                                 [](bool) { return false; }, [] { return false; },
                                                 [] { return false; }},
                                                {[&](bool) { ++focusRequests; }, [] {}, [](bool) {}, [] {}});
        modifier.appear(collapsedAnswer());
    }
    // Appearing already asked for focus, so the counter starts over; any request from here on
    // would come from a registration left behind.
    focusRequests = 0;
    lifecycleBridge.presented();
    EXPECT_EQ(focusRequests, 0);
    EXPECT_FALSE(keyBridge.handle(moveDown));
}
