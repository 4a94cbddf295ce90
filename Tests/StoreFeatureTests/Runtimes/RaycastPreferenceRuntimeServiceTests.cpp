/*
 * Imports a small extension for real and sends preference requests to the runtime service built on
 * that import. A request that submits nothing gets a form back; one that submits values has them
 * merged into the stored ones and gets a message. The tests seed and read stored values through
 * the same import service the runtime holds, so both sides look at one record. Requests for
 * another runtime or action are declined with an empty result, which differs from a failure
 * message.
 */
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Each preference takes a different way into the form: a password, a checkbox with a label, a
// dropdown without data, a dropdown with data and a default, and a text field with a default. The
// form test expects them in this order, and another test relies on "count" being last.
constexpr const char* preferencesManifest = R"({"name":"prefs","title":"Prefs","description":"d","author":"jane",
  "preferences":[
    {"name":"token","title":"API Token","type":"password","required":true,"description":"Your token"},
    {"name":"pin","title":"Pin","type":"checkbox","required":false,"label":"Pin results"},
    {"name":"mode","title":"Mode","type":"dropdown","required":false,"placeholder":"Pick one"},
    {"name":"level","title":"Level","type":"dropdown","required":false,"default":"low",
     "data":[{"title":"Low","value":"low"},{"title":"High","value":"high"}]},
    {"name":"count","title":"Count","type":"textfield","required":false,"default":"1"}],
  "commands":[{"name":"copy","title":"Copy","description":"Copies.","mode":"no-view"}]})";

// The service is made from the imports rig and declared after it, so the rig's own hold on the
// service is released before the imports rig is destroyed.
struct PreferenceRig {
    ImportServiceRig imports;
    std::string importID;
    std::shared_ptr<const RaycastExtensionImportService> service;

    PreferenceRig() {
        const auto folder = imports.package("prefs", preferencesManifest, {{"src/copy.ts", copyCommandSource}});
        service = std::make_shared<const RaycastExtensionImportService>(imports.service());
        // The id comes from the import's result and is not assumed from the manifest's name.
        // Everything below uses it to find the record.
        importID = service->importExtension(folder.string(), CancellationToken()).id;
    }

    // The item id is filled in for every request, so a test only supplies what varies: the context
    // and, if need be, the action.
    AsyncResult<std::optional<ExtensionRuntimeResult>> run(std::map<std::string, std::string> context,
                                                           const std::string& action = "edit") const {
        std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> answer;
        // The runtime service is a temporary that ends with this statement, and the callback
        // writes to a local, so the answer has to arrive during run.
        RaycastPreferenceRuntimeService(service).run({.runtimeID = "raycast-preferences",
                                                      .itemKind = "import-preferences",
                                                      .itemID = importID,
                                                      .action = action,
                                                      .context = std::move(context)},
                                                     [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(answer) << "the runtime answers at once";
        return std::move(*answer);
    }

    // Lets a test spoil or block the stored file behind the service's back.
    [[nodiscard]] fs::path valuesFile() const {
        return imports.importsRoot() / importID / std::string(raycastPreferencesFileName);
    }
};

} // namespace

TEST(RaycastPreferenceRuntimeService, AnswersOnlyItsOwnEditRequestsAndSaysWhatIsMissing) {
    PreferenceRig rig;
    EXPECT_FALSE(rig.run({}, "Edit").value()) << "the action is compared exactly";
    std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> foreign;
    // Item kind and action are the right ones here; the runtime id alone is enough to have the
    // request declined.
    RaycastPreferenceRuntimeService(rig.service)
        .run({.runtimeID = "raycast-import-native", .itemKind = "import-preferences", .action = "edit"},
             [&](auto result) { foreign = std::move(result); });
    EXPECT_FALSE(foreign->value());

    // The request's item id still names the real import, yet the message names "jane-gone": the
    // context's importID takes precedence.
    const auto missing = rig.run({{"importID", "jane-gone"}}).value();
    // An unknown import is answered with a failure, not declined like the two requests above.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->message, "Raycast import not found: jane-gone");
    EXPECT_EQ(missing->feedbackPhase, CommandExecutionFeedback::Phase::failure);

    // A second import is needed because the rig's manifest declares preferences and this case is
    // about having none.
    ImportServiceRig plainImports;
    const auto plain =
        plainImports.package("plain", R"({"name":"plain","title":"Plain","description":"d","author":"jane",
          "commands":[{"name":"copy","title":"Copy","description":"Copies.","mode":"no-view"}]})",
                             {{"src/copy.ts", copyCommandSource}});
    const auto plainService = std::make_shared<const RaycastExtensionImportService>(plainImports.service());
    const auto plainID = plainService->importExtension(plain.string(), CancellationToken()).id;
    std::optional<AsyncResult<std::optional<ExtensionRuntimeResult>>> none;
    RaycastPreferenceRuntimeService(plainService)
        .run(
            {.runtimeID = "raycast-preferences", .itemKind = "import-preferences", .itemID = plainID, .action = "edit"},
            [&](auto result) { none = std::move(result); });
    ASSERT_TRUE(none->value());
    EXPECT_EQ(none->value()->message, "No Raycast preferences for Plain");
    // Having nothing to configure counts as success, so the user gets a plain notice.
    EXPECT_EQ(none->value()->feedbackPhase, CommandExecutionFeedback::Phase::success);
}

TEST(RaycastPreferenceRuntimeService, TheFormShowsEachPreferenceWithItsStoredOrDefaultValue) {
    PreferenceRig rig;
    // Only "count" is stored, so its "7" must win over the manifest's "1" while the other fields
    // fall back.
    rig.service->writePreferenceValues({{"count", "7"}}, rig.importID);

    const auto answer = rig.run({}).value();
    ASSERT_TRUE(answer && answer->form());
    const auto& form = *answer->form();
    EXPECT_EQ(form.id, "raycast-preferences:" + rig.importID);
    EXPECT_EQ(form.title, "Prefs");
    EXPECT_EQ(form.description, "Configure imported Raycast preferences.");
    EXPECT_EQ(form.submitTitle, "Save Preferences");
    EXPECT_EQ(form.systemImage, "slider.horizontal.3");
    // Submitting sends back the same runtime id, item kind, item and action that opened the form.
    // The submitted values in the context are what make the service save instead of showing the
    // form again.
    EXPECT_EQ(form.submitAction, CommandAction(ExtensionRuntimeRequest{.runtimeID = "raycast-preferences",
                                                                       .itemKind = "import-preferences",
                                                                       .itemID = rig.importID,
                                                                       .displayName = "Prefs",
                                                                       .action = "edit",
                                                                       .context = {{"importID", rig.importID}}}));
    // Shows the fallbacks. The placeholder is the preference's own, else its description ("Your
    // token") or label ("Pin results"), else the title ("Level", "Count"). A checkbox with a label
    // uses it as title and starts at "false". The "mode" dropdown has no choices to offer, so it
    // becomes a text field, while "level" keeps its two options.
    const std::vector<CommandFormField> expected{
        {.id = "token",
         .title = "API Token",
         .kind = CommandFormFieldKind::secureText,
         .placeholder = "Your token",
         .defaultValue = ""},
        {.id = "pin",
         .title = "Pin results",
         .kind = CommandFormFieldKind::checkbox,
         .placeholder = "Pin results",
         .defaultValue = "false"},
        {.id = "mode",
         .title = "Mode",
         .kind = CommandFormFieldKind::text,
         .placeholder = "Pick one",
         .defaultValue = ""},
        {.id = "level",
         .title = "Level",
         .kind = CommandFormFieldKind::dropdown,
         .placeholder = "Level",
         .defaultValue = "low",
         .options = {{.title = "Low", .value = "low"}, {.title = "High", .value = "high"}}},
        {.id = "count",
         .title = "Count",
         .kind = CommandFormFieldKind::text,
         .placeholder = "Count",
         .defaultValue = "7"},
    };
    EXPECT_EQ(form.fields, expected);
}

TEST(RaycastPreferenceRuntimeService, SubmissionsMergeIntoTheStoredValues) {
    // Every case starts from count 1, level low and token kept. In the first, 3 and true are
    // stored as text, null leaves "kept" in place and the array is dropped. In the third, the JSON
    // is a usable object, so the preference.count entry is ignored and count stays "1". The last
    // JSON is well formed but 262,155 characters long; "mode" missing from the result shows it was
    // passed over in favour of the entries.
    const struct {
        const char* name;
        std::map<std::string, std::string> context;
        std::map<std::string, std::string> stored;
    } cases[] = {
        {"JSON numbers and booleans become text, null keeps the stored value",
         {{"formValuesJSON", R"({"count":3,"pin":true,"token":null,"list":[1]})"}},
         {{"count", "3"}, {"level", "low"}, {"pin", "true"}, {"token", "kept"}}},
        {"the preference values JSON when there is no form JSON",
         {{"preferenceValuesJSON", R"({"mode":"fast"})"}},
         {{"count", "1"}, {"level", "low"}, {"mode", "fast"}, {"token", "kept"}}},
        {"the JSON alone when it is an object",
         {{"formValuesJSON", R"({"mode":"fast"})"}, {"preference.count", "9"}},
         {{"count", "1"}, {"level", "low"}, {"mode", "fast"}, {"token", "kept"}}},
        {"preference entries when the JSON does not parse",
         {{"formValuesJSON", "{not json"}, {"preference.count", "9"}},
         {{"count", "9"}, {"level", "low"}, {"token", "kept"}}},
        {"preference entries when the JSON is too long",
         {{"formValuesJSON", "{\"mode\":\"" + std::string(262'144, 'x') + "\"}"}, {"preference.count", "9"}},
         {{"count", "9"}, {"level", "low"}, {"token", "kept"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PreferenceRig rig;
        // Seeded anew for each case, since a submission changes the stored file.
        rig.service->writePreferenceValues({{"count", "1"}, {"level", "low"}, {"token", "kept"}}, rig.importID);
        const auto answer = rig.run(testCase.context).value();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->message, "Updated Raycast preferences for Prefs");
        EXPECT_EQ(answer->effects,
                  (std::set{ExtensionRuntimeEffect::dismissLauncher, ExtensionRuntimeEffect::showHUD}));
        // Compares the whole map, so values that were not submitted must survive and dropped ones
        // must not turn up.
        EXPECT_EQ(rig.service->preferenceValues(rig.importID), testCase.stored);
    }
}

TEST(RaycastPreferenceRuntimeService, ABadValuesFileGivesTheDefaultsAndAFailedWriteIsToldAndKept) {
    PreferenceRig rig;
    std::vector<std::string> told;
    // Set after the rig has done its import, so the list holds only failures from the writes
    // below.
    rig.imports.settingsWriter->setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    // Valid JSON of the wrong shape: it parses, but holds no named values.
    writeFile(rig.valuesFile(), "[\"not an object\"]");
    // An array submits nothing and there are no preference entries either, so this counts as
    // opening the form.
    const auto form = rig.run({{"formValuesJSON", "[]"}}).value();
    ASSERT_TRUE(form && form->form()) << "nothing submitted shows the form again";
    EXPECT_EQ(form->form()->fields.back().defaultValue, "1");

    EXPECT_EQ(rig.service->preferenceValues("jane-gone"), RaycastPreferenceValues()) << "no record, no values";
    const auto saved = rig.run({{"preference.mode", "fast"}}).value();
    ASSERT_TRUE(saved);
    // With nothing usable stored, the merge starts from the form's defaults, so "pin" and "token"
    // are written as "false" and "" beside the submitted "mode".
    EXPECT_EQ(
        rig.service->preferenceValues(rig.importID),
        (RaycastPreferenceValues{{"count", "1"}, {"level", "low"}, {"mode", "fast"}, {"pin", "false"}, {"token", ""}}))
        << "the merged values replace the bad file";

    fs::remove(rig.valuesFile());
    // A folder now has the file's name, and its child keeps it from being empty, so the next write
    // cannot put a file there.
    fs::create_directories(rig.valuesFile() / "in-the-way");
    const auto unsaved = rig.run({{"preference.mode", "slow"}}).value();
    ASSERT_TRUE(unsaved);
    // A single entry also shows that the earlier save, over the bad file, went through.
    EXPECT_EQ(told, std::vector<std::string>{"a folder is in the way of the file"});
    // The value cannot have come from disk, where a folder stands in the file's place, so the
    // service must hold it itself.
    EXPECT_EQ(rig.service->preferenceValues(rig.importID).at("mode"), "slow") << "what was set holds for now";
    EXPECT_TRUE(fs::is_directory(rig.valuesFile() / "in-the-way")) << "what is in the way is left alone";
}
