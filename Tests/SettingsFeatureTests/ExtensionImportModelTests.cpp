/*
 * Checks ExtensionImportModel against an importer and a folder picker that the tests play
 * themselves. The model starts an import by calling the first hook, which stores the event
 * callback, the cancellation token and the completion, so a test decides when each event arrives
 * and when the import returns. State therefore moves in two stages: events and cancel change it
 * while the import is open, and the completion settles it. The later tests check which typed text
 * is accepted, what is ignored while an import is open, and what happens to an import whose model
 * is destroyed.
 */
#include "SettingsFeature/ExtensionImportModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Model = ExtensionImportModel;
using Source = ExtensionImportRequest::Source;

// One import the test drives by hand: its events, its end.
struct RunningImport {
    Source source;
    std::function<void(const StoreImportEvent&)> onEvent;
    CancellationToken token;
    OnceCallable<void()> completion;
};

// The model is declared last because its hooks capture this and write to the other members: it is
// built after them and destroyed before them. The hooks hold the address of this object, so a
// section must stay where it was created.
struct ImportSection {
    std::vector<RunningImport> imports;
    std::optional<std::string> chosenFolder;
    int finished = 0;
    int pickerShown = 0;
    std::unique_ptr<Model> model = std::make_unique<Model>(
        [this](const Source& source, std::function<void(const StoreImportEvent&)> onEvent, CancellationToken token,
               OnceCallable<void()> completion) {
            // Only records the import and returns, which leaves it open until the test calls
            // end(). That gap is what makes the Importing and Cancelling states observable.
            imports.push_back({source, std::move(onEvent), std::move(token), std::move(completion)});
        },
        [this](OnceCallable<void(std::optional<std::string>)> completion) {
            // The picker answers before it returns, so a test must set chosenFolder before calling
            // chooseFolder(). An empty optional stands for a dismissed picker.
            ++pickerShown;
            completion(chosenFolder);
        });

    ImportSection() {
        model->setDidFinish([this] { ++finished; });
    }

    // at() throws when the import was not started, so the test fails with an exception instead of
    // reading past the vector.
    void send(const StoreImportEvent& event, std::size_t index = 0) { imports.at(index).onEvent(event); }
    void end(std::size_t index = 0) { imports.at(index).completion(); }
};

StoreImportEvent started(std::string message) {
    return StoreImportEvent::Started{std::move(message), "", {}};
}
StoreImportEvent succeeded(std::string message) {
    return StoreImportEvent::Succeeded{{}, std::move(message), {}};
}
// A success whose extension has a command that cannot run.
StoreImportEvent succeededWithoutACommand(std::string message) {
    StoreExtensionCommand command{.name = "search", .title = "Search", .mode = "view"};
    // The blocked runtime is what sets this success apart: the same event kind with no commands
    // ends as Succeeded, this one as Incomplete, with the message carried over unchanged.
    command.nativeRuntime = RaycastCommandBlocks::blocked("Its source file is missing.");
    return StoreImportEvent::Succeeded{{.commands = {command}}, std::move(message), {}};
}
StoreImportEvent failed(std::string message) {
    return StoreImportEvent::Failed{std::move(message), {}};
}

} // namespace

TEST(ExtensionImportModelTests, TheStateFollowsEventsCancelAndTheEndOfTheImport) {
    struct Case {
        const char* name;
        std::vector<std::optional<StoreImportEvent>> steps; // none stands for the user's cancel
        Model::State final;
    };
    // The order of the steps decides the result. A failure after a cancel ends as Cancelled and
    // its message is dropped, but a success after a cancel still ends as Succeeded, because the
    // extension did get imported. An import that ends after only a started event becomes Failed
    // with unfinishedMessage.
    const std::vector<Case> cases = {
        {"success", {started("Cloning…"), succeeded("Imported")}, Model::Succeeded{"Imported"}},
        {"failure", {failed("Not found")}, Model::Failed{"Not found"}},
        {"no final event", {started("Cloning…")}, Model::Failed{Model::unfinishedMessage}},
        {"cancel then failure", {std::nullopt, started("Cloning…"), failed("Import cancelled.")}, Model::Cancelled{}},
        {"cancel then success", {std::nullopt, succeeded("Imported")}, Model::Succeeded{"Imported"}},
        {"success with a command that cannot run",
         {succeededWithoutACommand("Imported Notes, but its command cannot run.")},
         Model::Incomplete{"Imported Notes, but its command cannot run."}},
        {"cancel without event", {std::nullopt}, Model::Cancelled{}},
    };
    for (const auto& [name, steps, final] : cases) {
        ImportSection section;
        section.model->importFromClipboard();
        // The preparing message is set by the model itself, since no event has been sent yet.
        EXPECT_EQ(section.model->state(), Model::State(Model::Importing{Model::preparingMessage})) << name;
        for (const auto& step : steps) {
            if (step) {
                section.send(*step);
            } else {
                // Cancelling is a request: the token is cancelled at once, but the state stays at
                // Cancelling until the import reports a result or returns.
                section.model->cancel();
                EXPECT_EQ(section.model->state(), Model::State(Model::Cancelling{})) << name;
                EXPECT_TRUE(section.imports.at(0).token.isCancelled()) << name;
            }
        }
        section.end();
        EXPECT_EQ(section.model->state(), final) << name;
        // Each outcome, cancelled ones included, reports one finish and leaves the generation at
        // 2, so neither the final event nor the cancel may count a second time when the completion
        // follows.
        EXPECT_EQ((std::pair{section.finished, section.model->generation()}), (std::pair{1, std::int64_t{2}})) << name;
        EXPECT_FALSE(section.model->hasTask()) << name;

        // Whatever arrives late belongs to a finished import.
        section.send(started("late"));
        EXPECT_EQ(section.model->state(), final) << name;
    }
}

// The limit is 16 * 1024 = 16384 bytes: that many letters pass and 16385 are refused. Text that is
// blank after trimming is refused in the same way.
TEST(ExtensionImportModelTests, TypedInputIsTrimmedAndLimitedToSixteenKilobytes) {
    struct Case {
        std::string input;
        std::optional<std::string> imported;
    };
    const std::vector<Case> cases = {
        {" \n https://github.com/owner/repo \n", "https://github.com/owner/repo"},
        {" \n\t ", std::nullopt},
        {std::string(16384, 'a'), std::string(16384, 'a')},
        {std::string(16385, 'a'), std::nullopt},
    };
    for (const auto& [input, imported] : cases) {
        ImportSection section;
        // Counts one change for setInput and none for importInput, so trimming must not write back
        // to the field.
        SignalCounter inputChanges(section.model->inputChanged);
        section.model->setInput(input);
        section.model->importInput();
        // The field keeps the text as typed, blanks included; only the request gets the trimmed
        // copy.
        EXPECT_EQ(section.model->input(), input);
        if (imported) {
            ASSERT_EQ(section.imports.size(), 1U);
            EXPECT_EQ(section.imports[0].source, Source(ExtensionImportRequest::Input{*imported}));
        } else {
            // Refused input fails before the importer is called, so there is no import to finish
            // and the finish hook stays silent.
            EXPECT_TRUE(section.imports.empty());
            EXPECT_EQ(section.model->state(), Model::State(Model::Failed{Model::rejectedInputMessage}));
            EXPECT_EQ(section.finished, 0);
        }
        EXPECT_EQ(inputChanges.count(), 1);
    }
}

TEST(ExtensionImportModelTests, OneImportAtATimeAndTheFolderPickerWaitsForTheState) {
    ImportSection section;
    section.model->importFromClipboard();
    section.model->importFromClipboard();
    section.model->importInput();
    section.chosenFolder = "/home/user/extension";
    section.model->chooseFolder();
    // Of the four calls above only the first had an effect: the second clipboard import, the typed
    // import and the folder chooser were all ignored while busy.
    EXPECT_EQ((std::pair{section.imports.size(), section.pickerShown}), (std::pair{std::size_t{1}, 0}));

    // A final event makes the model idle though its import has not returned yet.
    section.send(failed("Not found"));
    EXPECT_FALSE(section.model->isBusy());
    // The picker opens again because the state is no longer busy, and the path lands in the input.
    // No second import starts, because the first one has not called its completion.
    section.model->chooseFolder();
    EXPECT_EQ(section.model->input(), "/home/user/extension");
    EXPECT_EQ(section.imports.size(), 1U);

    section.end();
    section.chosenFolder = std::nullopt;
    // A dismissed picker leaves the earlier path in the input.
    section.model->chooseFolder();
    EXPECT_EQ(section.model->input(), "/home/user/extension");
    section.chosenFolder = "/home/user/other";
    // With the first import ended, choosing a folder both fills the input and starts an import
    // from it.
    section.model->chooseFolder();
    ASSERT_EQ(section.imports.size(), 2U);
    EXPECT_EQ(section.imports[1].source, Source(ExtensionImportRequest::Input{"/home/user/other"}));
}

TEST(ExtensionImportModelTests, CancelOnlyActsWhileImportingAndReleasingTheModelCancelsItsImport) {
    ImportSection section;
    section.model->cancel();
    EXPECT_EQ(section.model->state(), Model::State(Model::Idle{}));

    section.model->importFromClipboard();
    section.model->cancel();
    // Connected after the first cancel, so it counts only what the repeated cancel does, which is
    // nothing.
    SignalCounter states(section.model->stateChanged);
    section.model->cancel();
    EXPECT_EQ(states.count(), 0);

    auto token = section.imports.at(0).token;
    ImportSection released;
    released.model->importFromClipboard();
    // Copied before the model goes away. The copy still sees the cancel, so copies of a token
    // share their state.
    auto releasedToken = released.imports.at(0).token;
    // Destroying the model while its import is open must cancel the token, as nobody else would
    // tell the importer to stop.
    released.model.reset();
    EXPECT_TRUE(releasedToken.isCancelled());
    released.end(); // nothing left to reach
    EXPECT_EQ(released.finished, 0);
    EXPECT_TRUE(token.isCancelled());
}
