/*
 * Checks that a command with unset required preferences is held back behind a row that asks for
 * them, and that it starts with its original arguments once they are filled. A rig imports a small
 * extension and routes calls through a freshly made runtime. Rows for a held command lead to a
 * request, running that request yields a form, and submitting the form either asks again or hands
 * back a launch. What lasts between calls is the import service with its stored values, plus
 * whatever the request's context carries.
 */
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastRequiredPreferences.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// A command that converts with a required rate and number of decimals, under an
// extension whose own required preference has a default.
std::string convertManifest(const std::string& rateName) {
    // The raw string is split so that rateName can be spliced in as the name of the first command
    // preference; its title stays "Exchange Rate" whatever the name. The optional "note" must
    // never be asked for, and "phrases" has no preferences of its own, so only the extension's
    // defaulted "currency" applies to it.
    return R"({"name":"travel","title":"Travel Kit","description":"d","author":"jane",
      "preferences":[{"name":"currency","title":"Home Currency","type":"textfield","required":true,"default":"EUR"}],
      "commands":[{"name":"convert","title":"Convert Currency","description":"d","mode":"view",
        "arguments":[{"name":"amount","placeholder":"Amount","type":"text","required":true}],
        "preferences":[
          {"name":")" +
           rateName + R"(","title":"Exchange Rate","type":"textfield","required":true},
          {"name":"decimals","title":"Decimals","type":"textfield","required":true},
          {"name":"note","title":"Note","type":"textfield","required":false}]},
        {"name":"phrases","title":"Useful Phrases","description":"d","mode":"view"}]})";
}

// Both commands share this source, so any difference between them in these tests comes from the
// manifest.
constexpr const char* convertSource = R"(import { List } from "@raycast/api";
export default function Command() { return <List />; })";

// Each rig holds its own import, so values stored by one test do not reach another.
struct WaitingRig {
    ImportServiceRig imports;
    std::shared_ptr<const RaycastExtensionImportService> service;
    std::string importID;
    // Extension id and command name for each time the runtime wanted the launcher's own row, in
    // call order. Tests read it to see when that happened.
    std::vector<std::pair<std::string, std::string>> rowsAskedFor;

    // The import runs to completion here, so importID is usable as soon as the rig exists.
    explicit WaitingRig(const std::string& rateName = "rate") {
        const auto folder = imports.package("travel", convertManifest(rateName),
                                            {{"src/convert.tsx", convertSource}, {"src/phrases.tsx", convertSource}});
        service = std::make_shared<const RaycastExtensionImportService>(imports.service());
        importID = service->importExtension(folder.string(), CancellationToken()).id;
    }

    // Builds a new runtime on each call, so no test can lean on state inside one. The callback
    // captures this rig, which therefore has to stay in place while the runtime is in use.
    [[nodiscard]] RaycastPreferenceRuntimeService runtime() {
        return RaycastPreferenceRuntimeService(service, [this](const StoreInstalledExtension& extension,
                                                               const StoreExtensionCommand& command) {
            rowsAskedFor.emplace_back(extension.id, command.name);
            const auto id = "raycast-imported:" + extension.id + ":" + command.name;
            // The summaryTitle put into the context marks the row as coming from this callback, so
            // a later check can tell that the launch reuses it and is not assembled from scratch.
            return std::optional(LauncherCommand(
                LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
                {.title = command.title}, LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                {StoreExtensionCommandRequest{.importID = extension.id,
                                              .commandID = command.name,
                                              .context = {{"summaryTitle", extension.title}}},
                 false}));
        });
    }

    // Stands for a user starting the command with an amount of 10. The arguments sit in the
    // context, where tests later look for them unchanged.
    [[nodiscard]] StoreExtensionCommandRequest opening(const std::string& command) const {
        return {.importID = importID, .commandID = command, .context = {{"argumentsJSON", R"({"amount":"10"})"}}};
    }

    // An empty inner optional means the runtime does not hold this command. The answer is written
    // into a local by reference, so the runtime has to call back before commands returns.
    std::optional<std::vector<LauncherCommand>> rows(const std::string& command) {
        std::optional<AsyncResult<std::optional<std::vector<LauncherCommand>>>> answer;
        runtime().commands(opening(command), [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(answer && !answer->failed()) << "the runtime answers at once";
        return answer->value();
    }

    // Same immediate callback as in rows, but for a request that comes from a row or a form.
    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& request) {
        std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> answer;
        runtime().run(request, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(answer && !answer->failed()) << "the runtime answers at once";
        return answer->value();
    }
};

// Requires a row whose action is an extension runtime request. The reference points into the row,
// so the row has to outlive its use.
const ExtensionRuntimeRequest& requestOf(const LauncherCommand& row) {
    return *row.execution().action.as<ExtensionRuntimeRequest>();
}

std::vector<std::string> fieldIDs(const CommandFormDocument& form) {
    std::vector<std::string> ids;
    for (const auto& field : form.fields) {
        ids.push_back(field.id);
    }
    return ids;
}

} // namespace

// The names tried include one that sounds like a secret and one with a single letter: being held
// depends on the required flag and the missing value, not on how the name reads.
TEST(RaycastRequiredPreferences, ACommandWithUnsetRequiredPreferencesIsHeldWhateverTheirNames) {
    for (const auto* name : {"rate", "apiToken", "x"}) {
        SCOPED_TRACE(name);
        WaitingRig rig(name);
        EXPECT_TRUE(rig.runtime().canOpenNativeView(rig.opening("convert")));
        const auto rows = rig.rows("convert");
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1U);
        const auto& ask = requestOf(rows->front());
        EXPECT_EQ(ask.runtimeID, "raycast-preferences");
        EXPECT_EQ(ask.action, RaycastRequiredPreferences::askAction);
        EXPECT_EQ(ask.itemID, "convert") << "the row stands for the command itself";
        EXPECT_EQ(ask.context.at("argumentsJSON"), R"({"amount":"10"})") << "how it was started travels on";
        // The sentences use titles, not names, which is why they are the same for all three rigs.
        // "Note" is absent because it is optional, "Home Currency" because its default counts.
        EXPECT_EQ(rows->front().presentation().subtitle, "Needs Exchange Rate and Decimals");
        EXPECT_EQ(RaycastPreferenceRuntimeService::missingPreferencesSentence(rows->front()),
                  "Set Exchange Rate and Decimals for Convert Currency in Settings, under Travel Kit.");

        // "phrases" is under the same extension, whose only required preference has the default
        // EUR, so nothing is missing and the runtime leaves the command alone.
        EXPECT_FALSE(rig.runtime().canOpenNativeView(rig.opening("phrases"))) << "a command that needs none runs";
        EXPECT_FALSE(rig.rows("phrases"));
    }
}

// A default helps only where nothing is stored. With currency stored as " " the blank value wins
// over EUR and the preference is missing; with no stored currency EUR counts and it is not.
TEST(RaycastRequiredPreferences, AValueThatIsBlankIsMissingAndADefaultCounts) {
    const struct Case {
        const char* name;
        RaycastPreferenceValues stored;
        std::vector<std::string> missing;
    } cases[] = {
        {"nothing stored: the defaults of the record", {}, {"rate", "decimals"}},
        {"blank values", {{"rate", "  \n"}, {"decimals", "2"}, {"currency", "EUR"}}, {"rate"}},
        {"the extension's own, stored blank", {{"rate", "1.1"}, {"decimals", "2"}, {"currency", " "}}, {"currency"}},
        {"without a stored value a default counts", {{"rate", "1.1"}, {"decimals", "2"}}, {}},
    };
    WaitingRig rig;
    // The stored values are passed in by each row, not read from the service, so one imported
    // record serves them all. commands[0] is "convert", the first in the manifest.
    const auto extension = *rig.service->loadImportedSummary(rig.importID);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> missing;
        for (const auto& preference :
             RaycastRequiredPreferences::missing(extension, extension.commands[0], testCase.stored)) {
            missing.push_back(preference.name);
        }
        EXPECT_EQ(missing, testCase.missing);
    }
}

TEST(RaycastRequiredPreferences, TheFormAsksUntilEachIsFilledThenTheCommandRunsAsItWasStarted) {
    WaitingRig rig;
    // Declared without a reference on purpose: the rows are a temporary that ends with this
    // statement, so the request has to be copied out.
    const auto ask = requestOf(rig.rows("convert")->front());

    const auto asked = rig.run(ask);
    ASSERT_TRUE(asked && asked->form());
    EXPECT_EQ(asked->form()->title, "Convert Currency");
    EXPECT_EQ(asked->form()->description, "Set Exchange Rate and Decimals to run Convert Currency.");
    EXPECT_EQ(fieldIDs(*asked->form()), (std::vector<std::string>{"rate", "decimals"}));
    // The first form shows no error, since nothing has been submitted yet. "Required" appears only
    // after a blank submission.
    EXPECT_FALSE(asked->form()->fields[0].error);
    EXPECT_FALSE(asked->launch);

    // The submit action already carries the context of the original start. Adding the values as
    // JSON text under formValuesJSON is what turns it into a submission.
    auto submitted = *asked->form()->submitAction.as<ExtensionRuntimeRequest>();
    // A half-filled form: the rate is good and gets stored, the blank decimals are not accepted.
    // The next form therefore asks for decimals alone.
    submitted.context["formValuesJSON"] = R"({"rate":"0.92","decimals":" "})";
    const auto again = rig.run(submitted);
    ASSERT_TRUE(again && again->form());
    EXPECT_EQ(fieldIDs(*again->form()), (std::vector<std::string>{"decimals"}));
    EXPECT_EQ(again->form()->fields[0].error, "Required");
    EXPECT_FALSE(again->launch) << "the command does not run while one is blank";
    EXPECT_EQ(rig.service->preferenceValues(rig.importID).at("rate"), "0.92") << "what was filled is kept";

    // Only decimals is sent this time. The command can launch because the rate is taken from what
    // the previous round stored, so completeness is judged over stored and submitted values
    // together.
    submitted.context["formValuesJSON"] = R"({"decimals":"2"})";
    const auto saved = rig.run(submitted);
    ASSERT_TRUE(saved && saved->launch);
    // The launch is the launcher's own row with the saved start merged in: argumentsJSON comes
    // from the original opening, summaryTitle from the rig's callback.
    const auto* started = saved->launch->execution().action.as<StoreExtensionCommandRequest>();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->commandID, "convert");
    EXPECT_EQ(started->context.at("argumentsJSON"), R"({"amount":"10"})");
    EXPECT_EQ(started->context.at("summaryTitle"), "Travel Kit") << "the launcher's own row runs";
    EXPECT_EQ(rig.service->preferenceValues(rig.importID).at("decimals"), "2");
    EXPECT_FALSE(rig.runtime().canOpenNativeView(rig.opening("convert"))) << "nothing holds the command any more";
}

// The row is made while the values are missing and run after they were set elsewhere. The runtime
// has to look at the stored values again when the row runs, otherwise it would show a form with
// nothing to ask.
TEST(RaycastRequiredPreferences, PreferencesSetMeanwhileInSettingsLetTheCommandRunAtOnce) {
    WaitingRig rig;
    const auto ask = requestOf(rig.rows("convert")->front());
    // Starts from the values already stored, so that the map written back still contains them.
    auto values = rig.service->preferenceValues(rig.importID);
    values["rate"] = "0.92";
    values["decimals"] = "2";
    rig.service->writePreferenceValues(values, rig.importID);

    const auto answer = rig.run(ask);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->form());
    ASSERT_TRUE(answer->launch);
    // A single entry, although rows was called as well: the launcher's row is requested when the
    // command is launched, not when the asking row is built.
    EXPECT_EQ(rig.rowsAskedFor, (std::vector<std::pair<std::string, std::string>>{{rig.importID, "convert"}}));
}
