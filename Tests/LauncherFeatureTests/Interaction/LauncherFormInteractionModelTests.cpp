/*
 * Exercises the model that passes a form's edits on and applies what comes back. Setting a value
 * reaches the fixture's update callback, which stores the values and the completion instead of
 * answering. The test later answers a call by its index, and the effect shows up in the
 * destination session, the error list or the presented outcomes. This lets each test place further
 * edits, a cancellation or a snapshot between a call and its answer.
 */
#include "LauncherFeature/Interaction/LauncherFormInteractionModel.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrovane;

namespace {

// The form has the two fields "name" and "note". With reacts false it carries no change action,
// which decides whether answers to its edits are presented.
CommandFormDocument interactionForm(std::string id, bool reacts = true, std::string title = "Form") {
    return CommandFormDocument{.id = std::move(id),
                               .title = std::move(title),
                               .fields = {{.id = "name"}, {.id = "note"}},
                               .submitAction = CommandAction::Noop{"submit"},
                               .changeAction = reacts ? std::optional<CommandAction>(CommandAction::Noop{"changed"})
                                                      : std::nullopt};
}

// Records what the model sends and reports, and leaves each update open until answer() is called.
struct FormModelFixture {
    LauncherDestinationSession destinations;
    std::vector<LauncherFieldValues> sent;
    std::vector<LauncherFormInteractionModel::UpdateCompletion> pending;
    std::vector<std::string> errors;
    std::vector<std::string> presented;
    LauncherFormInteractionModel model{
        destinations,
        [] {
            auto input = LauncherExtensionInputClient::inert();
            // "fresh" marks values taken from the defaults of a newly shown document, so a test
            // can tell them from text that was typed.
            input.defaultFormValues = [](const CommandFormDocument&) { return LauncherFieldValues{{"name", "fresh"}}; };
            return input;
        }(),
        [this](const CommandFormDocument&, const LauncherFieldValues& values, const CancellationToken&,
               LauncherFormInteractionModel::UpdateCompletion done) {
            // Both vectors grow together, so sent[n] and pending[n] belong to the same call.
            sent.push_back(values);
            pending.push_back(std::move(done));
        },
        [this](const std::string& message) { errors.push_back(message); },
        [this](const LauncherExecutionOutcome& outcome, const CommandAction& action) {
            // A failure contributes its own message, other outcomes the word "presentation", as in
            // "presentation for changed". The action is read as a Noop, so forms in these tests
            // need Noop change actions.
            presented.push_back((outcome.failure ? outcome.failure->message : "presentation") + " for " +
                                action.as<CommandAction::Noop>()->message);
        }};

    // at() throws when that call was never made, so a missing update ends the test here instead of
    // reading past the vector.
    void answer(std::size_t call, std::optional<LauncherExecutionOutcome> outcome) { pending.at(call)(outcome); }
};

} // namespace

TEST(LauncherFormInteractionModelTests, EditsDuringACallAreSentTogetherOnceAndASubmissionWaitsForThem) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {}, std::nullopt);
    // The form has no field "unknown", so the value starts no sync.
    f.model.setValue("x", "unknown");
    EXPECT_FALSE(f.model.isSyncing());

    // "A" goes out at once. "B" and "C" arrive while that call is open and are held back; "B"
    // replaces "A", so one second call carries name "B" and note "C".
    f.model.setValue("A", "name");
    f.model.setValue("B", "name");
    f.model.setValue("C", "note");
    int submissions = 0;
    f.model.setAfterSync([&] { ++submissions; });
    ASSERT_EQ(f.sent.size(), 1u);
    // An empty answer leaves the form as it is but ends the first call, which releases the held
    // edits. The submission has to wait for that second call too.
    f.answer(0, std::nullopt);
    ASSERT_EQ(f.sent.size(), 2u);
    EXPECT_EQ(f.sent[1], (LauncherFieldValues{{"name", "B"}, {"note", "C"}}));
    EXPECT_EQ(submissions, 0);
    f.answer(1, std::nullopt);
    EXPECT_EQ(submissions, 1);
    EXPECT_FALSE(f.model.isSyncing());
}

TEST(LauncherFormInteractionModelTests, AnAbandonedSyncChangesNothing) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {}, std::nullopt);
    f.model.setValue("A", "name");
    int submissions = 0;
    f.model.setAfterSync([&] { ++submissions; });
    f.model.cancelSync();
    // The completion can still fire after the cancellation. Its form has the open form's ID and
    // would otherwise replace it, so the unchanged title proves the late answer was dropped.
    f.answer(0, LauncherExecutionOutcome{.presentation =
                                             LauncherExecutionPresentation::Form{interactionForm("f", true, "New")}});
    EXPECT_EQ(f.destinations.formDocument()->title, "Form");
    EXPECT_EQ(submissions, 0);
    EXPECT_TRUE(f.presented.empty());
}

TEST(LauncherFormInteractionModelTests, TheSameFormReplacesTheOpenOneUnlessTheUserTypedAgain) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {}, std::nullopt);
    f.model.setValue("A", "name");
    // The answer has the same ID "f" and no newer edit is waiting, so document and values are both
    // replaced: the typed "A" gives way to the default "fresh".
    f.answer(0, LauncherExecutionOutcome{
                    .presentation = LauncherExecutionPresentation::Form{interactionForm("f", true, "Refilled")}});
    EXPECT_EQ(f.destinations.formDocument()->title, "Refilled");
    EXPECT_EQ(f.destinations.formValues(), (LauncherFieldValues{{"name", "fresh"}}));

    f.model.setValue("B", "name");
    f.model.setValue("C", "name"); // typed while the call runs
    // This answers the call for "B" while "C" is waiting. Applying the form would overwrite the
    // newer text, so it is dropped and "C" goes out as the third call.
    f.answer(1, LauncherExecutionOutcome{.presentation =
                                             LauncherExecutionPresentation::Form{interactionForm("f", true, "Stale")}});
    EXPECT_EQ(f.destinations.formDocument()->title, "Refilled");
    EXPECT_EQ(f.sent.back().at("name"), "C");
}

TEST(LauncherFormInteractionModelTests, OtherAnswersGoToTheOutcomePresenterOnlyForFormsThatReact) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {}, std::nullopt);
    f.model.setValue("A", "name");
    // An outcome with a message but no presentation is not passed on. The detail document in the
    // next answer is, which leaves one entry for two answers.
    f.answer(0, LauncherExecutionOutcome{.message = "nothing to show"});
    f.model.setValue("B", "name");
    f.answer(1,
             LauncherExecutionOutcome{.presentation = LauncherExecutionPresentation::Detail{CommandDetailDocument{}}});
    EXPECT_EQ(f.presented, std::vector<std::string>{"presentation for changed"});
    EXPECT_FALSE(f.model.isSyncing());

    f.destinations.showForm(interactionForm("quiet", false), {}, std::nullopt);
    f.model.setValue("A", "name");
    // The quiet form's edit still made a third call, or at(2) would throw. Without a change action
    // its failure never reaches the presenter.
    f.answer(2, LauncherExecutionOutcome::failed("ignored"));
    EXPECT_EQ(f.presented.size(), 1u);
}

TEST(LauncherFormInteractionModelTests, FailuresAndOversizedValuesAreReported) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {}, std::nullopt);
    // One byte over the limit of 65,536 is refused before it is stored or sent. Exactly 65,536
    // bytes pass, and the single call counted below shows the refused value made none.
    f.model.setValue(std::string(LauncherFormInteractionModel::maximumValueBytes + 1, 'x'), "name");
    EXPECT_EQ(f.errors, std::vector<std::string>{"That value is too long for this form: a field holds at most "
                                                 "65,536 bytes."});
    EXPECT_TRUE(f.destinations.formValues().empty());
    f.model.setValue(std::string(LauncherFormInteractionModel::maximumValueBytes, 'x'), "name");
    EXPECT_EQ(f.sent.size(), 1u);

    int submissions = 0;
    f.model.setAfterSync([&] { ++submissions; });
    f.model.setValue("later", "note");
    // A failed call is reported through its message and also drops the waiting submission. The
    // later edit succeeds in call 1, yet the submission count stays at 0.
    f.pending[0](AsyncFailure("Extension crashed"));
    EXPECT_EQ(f.errors.back(), "Extension crashed");
    ASSERT_EQ(f.sent.size(), 2u); // the edit made meanwhile still goes out
    f.answer(1, std::nullopt);
    EXPECT_EQ(submissions, 0);
}

TEST(LauncherFormInteractionModelTests, ASnapshotTheExtensionGaveUnaskedReplacesTheFormOnlyBetweenEdits) {
    FormModelFixture f;
    f.destinations.showForm(interactionForm("f"), {{"name", "typed"}}, std::nullopt);
    f.model.setValue("typing", "name");
    // The call for "typing" is still open, so taking this snapshot would wipe out text the user is
    // entering.
    f.model.takeSnapshot(interactionForm("f", true, "Loaded"));
    EXPECT_EQ(f.destinations.formDocument()->title, "Form") << "an edit is on its way";
    f.answer(0, std::nullopt);

    f.model.takeSnapshot(interactionForm("other", true, "Other"));
    EXPECT_EQ(f.destinations.formDocument()->id, "f") << "only the open form takes its own snapshot";
    // The ID matches and no edit is open, so the snapshot brings in its title and the default
    // values, replacing what was typed.
    f.model.takeSnapshot(interactionForm("f", true, "Loaded"));
    EXPECT_EQ(f.destinations.formDocument()->title, "Loaded");
    EXPECT_EQ(f.destinations.formValues(), (LauncherFieldValues{{"name", "fresh"}}));
}
