/*
 * Checks how a shown form assigns keyboard focus over time. A focus request clears the focus at
 * once, sets the target on the next executor turn and sets it again after a short delay; the tests
 * log these assignments in order. Clicks, Tab, document changes and the bridge's dismissal and
 * presentation events then interrupt or restart that sequence. Time moves only through the manual
 * executor, so a test can stop between two steps.
 */
#include "LauncherFeature/Forms/LauncherCommandFormFocus.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using FieldKind = CommandFormFieldKind;

namespace {

CommandFormDocument document(std::string id, std::vector<CommandFormField> fields) {
    return {.id = std::move(id), .fields = std::move(fields), .submitAction = CommandAction::OpenSettings{}};
}

// The dropdown comes first on purpose: the initial focus skips it, so the expected target is
// "name".
const auto dropdownThenText =
    document("first", {{.id = "choice", .kind = FieldKind::dropdown, .options = {{"One", "1"}}}, {.id = "name"}});

// Records every focus assignment as the field id, "-" for none.
struct FormFocusFixture {
    std::vector<std::string> assigned;
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherViewLifecycleBridge bridge{executor};
    // Declared after the executor and bridge it uses and before the connection, whose initializer
    // dereferences it. It is a pointer so that a test can destroy it early.
    std::unique_ptr<LauncherCommandFormFocus> focus = std::make_unique<LauncherCommandFormFocus>(executor, &bridge);
    SignalConnection connection = focus->focusedFieldIDAssigned.connect(
        [this](const std::optional<std::string>& id) { assigned.push_back(id.value_or("-")); });

    // Empties the log while returning it, so each expectation covers only the steps since the last
    // call.
    std::vector<std::string> take() { return std::exchange(assigned, {}); }
    // Runs the next turn, then everything due within the repeat delay.
    void settle() {
        executor.runUntilIdle();
        executor.advance(LauncherCommandFormFocus::repeatDelay);
    }
};

using Sequence = std::vector<std::string>;

// The repeat falls 50 ms after the first assignment: nothing at 49, then "name" again. The signal
// therefore fires even when the field does not change. A pending count of 0 shows that there is no
// third attempt.
TEST(LauncherCommandFormFocusTests, ShowingClearsThenFocusesTheTargetNextTurnAndAgainAfterTheDelay) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    EXPECT_EQ(f.take(), Sequence({"-"}));
    f.executor.runUntilIdle();
    EXPECT_EQ(f.take(), Sequence({"name"}));
    f.executor.advance(49ms);
    EXPECT_EQ(f.take(), Sequence());
    f.executor.advance(1ms);
    EXPECT_EQ(f.take(), Sequence({"name"}));
    EXPECT_EQ(f.focus->focusedFieldID(), "name");
    EXPECT_EQ(f.executor.pendingCount(), 0u);
}

// With no target the steps still run: one clear at once, then none on the next turn and none at
// the repeat.
TEST(LauncherCommandFormFocusTests, AFormWithoutFieldsClearsTheFocusAndSetsNone) {
    FormFocusFixture f;
    f.focus->shown(document("empty", {}));
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-", "-", "-"}));
}

TEST(LauncherCommandFormFocusTests, GoingAwayWithinTheDelayCancelsThePendingFocusAndUnregisters) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    f.executor.runUntilIdle();
    f.take();
    // At this point only the repeat is still pending. Going away clears the focus once and cancels
    // it, so a second of waiting adds nothing.
    f.focus->gone();
    f.executor.advance(1s);
    EXPECT_EQ(f.take(), Sequence({"-"}));
    f.bridge.focusForPresentation();
    EXPECT_EQ(f.take(), Sequence());
}

TEST(LauncherCommandFormFocusTests, ADestroyedFormRunsNoPendingStep) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    // Destroyed before the next turn, so the only entry is the clear made by showing. A step that
    // outlived the object would use freed memory.
    f.focus.reset();
    f.executor.advance(1s);
    EXPECT_EQ(f.take(), Sequence({"-"}));
}

TEST(LauncherCommandFormFocusTests, DismissalReleasesFocusUntilThePanelIsPresentedAgain) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    f.executor.runUntilIdle();
    f.take();
    f.bridge.prepareForDismissal([] {});
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-"}));
    // The new document is remembered though it may not take focus yet, which is why presenting the
    // panel later focuses "other" and not "name".
    f.focus->documentChanged(document("second", {{.id = "other"}}));
    f.settle();
    EXPECT_EQ(f.take(), Sequence()) << "no focus while dismissing";
    f.bridge.presented();
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-", "other", "other"}));
}

// Showing during a dismissal makes the first clear but starts no timed steps. The later bridge
// call reaches the form because it registered anyway, and runs the full clear, set and repeat.
TEST(LauncherCommandFormFocusTests, ShownWhileDismissingRegistersButTakesNoFocus) {
    FormFocusFixture f;
    f.bridge.prepareForDismissal([] {});
    f.focus->shown(dropdownThenText);
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-"}));
    f.bridge.focusForPresentation();
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-", "name", "name"}));
}

TEST(LauncherCommandFormFocusTests, OnlyANewDocumentIDRequestsFocusAgain) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    f.executor.runUntilIdle();
    f.take();
    // A new id before the repeat: the older request's repeat never lands.
    f.focus->documentChanged(document("second", {{.id = "check", .kind = FieldKind::checkbox}, {.id = "text"}}));
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-", "check", "check"}));
    // Same id and "check" is still present, so nothing is assigned even though the second field
    // was replaced.
    f.focus->documentChanged(document("second", {{.id = "check", .kind = FieldKind::checkbox}, {.id = "more"}}));
    f.settle();
    EXPECT_EQ(f.take(), Sequence()) << "the same form again: the focus stays on its field";
}

TEST(LauncherCommandFormFocusTests, TabStepsFromTheFieldTheUserFocused) {
    FormFocusFixture f;
    const auto dateParts = document("date", {{.id = "year"}, {.id = "month"}, {.id = "day"}});
    f.focus->shown(dateParts);
    f.executor.runUntilIdle();
    // The click is logged as "month" and ends the initial request; otherwise its repeat would add
    // another "year" after it.
    f.focus->fieldFocused("month"); // clicked, before the initial request's repeat
    f.settle();
    EXPECT_EQ(f.take(), Sequence({"-", "year", "month"})) << "the repeat does not take the focus back";
    // Steps start from the clicked field: month to day, then round the end to year, then backward
    // round to day. They assign at once, without waiting for a turn.
    EXPECT_TRUE(f.focus->step(false));
    EXPECT_TRUE(f.focus->step(false));
    EXPECT_TRUE(f.focus->step(true));
    EXPECT_EQ(f.take(), Sequence({"day", "year", "day"}));
    f.focus->fieldFocused("day");
    EXPECT_EQ(f.take(), Sequence()) << "already there";
}

// The id stays the same, so this is not a new focus request: one assignment is made immediately,
// with no clear and no repeat. With option-1 gone, the search prefers a later field that stayed,
// then an earlier one, then a field of the new list.
TEST(LauncherCommandFormFocusTests, AFieldThatGoesAwayHandsTheFocusToTheOneInItsPlace) {
    struct Case {
        const char* name;
        std::vector<CommandFormField> fields;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the next one", {{.id = "option-0"}, {.id = "option-2"}}, "option-2"},
        {"the one before when it was last", {{.id = "option-0"}}, "option-0"},
        {"a new one when none stayed", {{.id = "fresh"}}, "fresh"},
    };
    for (const auto& c : cases) {
        FormFocusFixture f;
        f.focus->shown(document("options", {{.id = "option-0"}, {.id = "option-1"}, {.id = "option-2"}}));
        f.settle();
        f.focus->fieldFocused("option-1");
        f.take();
        f.focus->documentChanged(document("options", c.fields));
        EXPECT_EQ(f.take(), Sequence({c.expected})) << c.name;
    }
}

TEST(LauncherCommandFormFocusTests, TabTakesNoFocusWhileDismissing) {
    FormFocusFixture f;
    f.focus->shown(dropdownThenText);
    f.settle();
    f.bridge.prepareForDismissal([] {});
    f.settle();
    f.take();
    // The false result tells the caller that Tab moved nothing. A field reporting focus is not
    // recorded either while the panel is being dismissed.
    EXPECT_FALSE(f.focus->step(false));
    f.focus->fieldFocused("choice");
    EXPECT_EQ(f.take(), Sequence());
}

TEST(LauncherCommandFormFocusTests, WorksOutsideThePanelWithoutABridge) {
    FakeClock clock;
    ManualExecutor executor{clock};
    // A null bridge is allowed: the timed steps need only the executor, and going away still
    // clears the focus.
    LauncherCommandFormFocus focus(executor, nullptr);
    focus.shown(dropdownThenText);
    executor.runUntilIdle();
    EXPECT_EQ(focus.focusedFieldID(), "name");
    focus.gone();
    EXPECT_EQ(focus.focusedFieldID(), std::nullopt);
}

} // namespace
