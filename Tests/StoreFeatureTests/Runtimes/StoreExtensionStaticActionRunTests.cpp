/*
 * Checks how the static action service finds its input, runs each action kind and picks random
 * values. Most tests are tables: each case gets a new rig, is turned into a request for the
 * command "Greet", and is compared by message, phase and the recorded effects. Prompts are
 * flattened to one string so that a whole dialog can be compared at once. Both the effects and the
 * prompts are compared as complete lists, so an extra one fails a case just as a missing one does.
 */
#include "StoreFeatureTests/Runtimes/StaticActionServiceRig.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;
using Keys = StaticActionContextKeys;

namespace {

// An import whose extension declares "theme" (default "dark"), "flag" (a
// checkbox without default) and "token" (a password).
void addPreferenceImport(StaticActionServiceRig& rig) {
    // The id has to match the "importID" in the contexts and the one given to storePreferences.
    // The three preferences cover different ways without a stored file: "theme" yields "dark",
    // "flag" yields the text "false", and "token" has nothing to fall back on and leads to a
    // prompt.
    rig.records.add({.id = "imp",
                     .title = "Greeter",
                     .preferences = {{.name = "theme", .title = "Theme", .type = "textfield", .defaultValue = "dark"},
                                     {.name = "flag", .title = "Flag", .type = "checkbox"},
                                     {.name = "token", .title = "Token", .type = "password"}}});
}

// Joins the fields in a fixed order, and empty ones still leave their bar.
// "confirm|Sure?||Continue|" is therefore a confirmation with no informative text and no
// placeholder.
std::string prompted(const RuntimePrompt& prompt) {
    // Indexed by the numeric value of the prompt kind, so the order and number of labels must
    // follow that enum; a kind added in its middle would shift the labels after it.
    static const char* const kinds[] = {"text", "secret", "choice", "checkbox", "date", "tags", "file", "confirm"};
    std::string text = std::string(kinds[static_cast<int>(prompt.kind)]) + "|" + prompt.messageText + "|" +
                       prompt.informativeText + "|" + prompt.primaryButtonTitle + "|" + prompt.placeholder;
    // Options follow the placeholder as title=value. In the choice case the line holding Ann, ann
    // and x gives "Ann=ann\tx", the value keeping its later tab, while the blank line and Bob, who
    // has no value, give no option.
    for (const auto& option : prompt.options) {
        text += "|" + option.title + "=" + option.value;
    }
    return text;
}

} // namespace

// A non-empty value in the context wins, then a named preference is looked up, then the user is
// asked. The static target is used only when the context names no argument or preference. A typed
// answer is trimmed, and an empty one is accepted as the input. Confirmation is separate: a
// response given in the context is compared exactly, so "Confirm" declines where "confirm"
// accepts.
TEST(StoreExtensionStaticActionService, TakesTheInputFromTheContextThePreferencesOrAPrompt) {
    // Shared by several cases so that they differ only in the stored file. The title is what
    // appears in the prompt as "Enter Theme".
    const Keys byPreference = {{"importID", "imp"}, {"preferenceName", "theme"}, {"inputTitle", "Theme"}};
    const struct Case {
        const char* name;
        Keys context;
        // With nullopt no file is written, and the declared default "dark" applies. A file that is
        // valid but lacks the name is different: it gives no default, and the user is asked.
        std::optional<std::string> storedPreferences;
        // An inner nullopt is a cancelled prompt, while an empty string is an accepted, empty
        // answer. Cases that should not ask leave the list empty.
        std::vector<std::optional<std::string>> answers;
        std::vector<std::string> prompts;
        std::string message;
        std::vector<std::string> effects;
    } cases[] = {
        {"inputValue wins without a prompt",
         {{"inputValue", "given"}, {"argumentValue", "argument"}, {"preferenceName", "theme"}, {"importID", "imp"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy given"}},
        {"an empty inputValue falls through",
         {{"inputValue", ""}, {"argumentValue", "argument"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy argument"}},
        {"preferenceValue",
         {{"preferenceValue", "chosen"}, {"argumentName", "who"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy chosen"}},
        {"stored preference value", byPreference, R"({"theme":"light"})", {}, {}, "Copied Greet", {"copy light"}},
        {"no stored file: the default", byPreference, std::nullopt, {}, {}, "Copied Greet", {"copy dark"}},
        {"no stored file: a checkbox defaults to false",
         {{"importID", "imp"}, {"preferenceName", "flag"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy false"}},
        {"an invalid stored file counts as absent", byPreference, "not json", {}, {}, "Copied Greet", {"copy dark"}},
        {"an empty stored value asks",
         byPreference,
         R"({"theme":""})",
         {std::string(" typed \n")},
         {"text|Greet|Enter Theme|Run|"},
         "Copied Greet",
         {"copy typed"}},
        {"a stored file without the name does not fall back",
         byPreference,
         R"({"other":"x"})",
         {std::string("")},
         {"text|Greet|Enter Theme|Run|"},
         "Copied Greet",
         {"copy "}},
        {"nothing named: the static target",
         {{"target", "static"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy static"}},
        {"nothing named and no target", {}, std::nullopt, {}, {}, "Copied Greet", {"copy "}},
        {"options without a tab ask for text",
         {{"argumentName", "who"},
          {"argumentTitle", "Who"},
          {"argumentOptions", "one\ntwo"},
          {"argumentPlaceholder", "Name"}},
         std::nullopt,
         {std::string("Ann")},
         {"text|Greet|Enter Who|Run|Name"},
         "Copied Greet",
         {"copy Ann"}},
        {"options offer a choice",
         {{"argumentName", "who"}, {"inputOptions", "\tAnn\tann\tx\n\nBob\t\n\tCy\tcy"}},
         std::nullopt,
         {std::string("cy")},
         {"choice|Greet|Enter value|Run||Ann=ann\tx|Cy=cy"},
         "Copied Greet",
         {"copy cy"}},
        {"a password is asked masked",
         {{"importID", "imp"}, {"preferenceName", "token"}, {"preferenceTitle", "Token"}, {"inputType", "password"}},
         std::nullopt,
         {std::string("s3cret")},
         {"secret|Greet|Enter Token|Run|"},
         "Copied Greet",
         {"copy s3cret"}},
        {"a cancelled prompt runs nothing",
         {{"argumentName", "who"}},
         std::nullopt,
         {std::nullopt},
         {"text|Greet|Enter value|Run|"},
         "Canceled Greet",
         {}},
        {"a declined confirmation response",
         {{"confirmationTitle", "Sure?"}, {"confirmationResponse", "Confirm"}},
         std::nullopt,
         {},
         {},
         "Canceled Greet",
         {}},
        {"a confirmation response",
         {{"confirmationTitle", "Sure?"}, {"confirmationResponse", "confirm"}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy "}},
        {"an empty confirmation title asks nothing",
         {{"confirmationTitle", ""}},
         std::nullopt,
         {},
         {},
         "Copied Greet",
         {"copy "}},
        {"a confirmation asked and accepted",
         {{"confirmationTitle", "Sure?"},
          {"confirmationMessage", "It copies."},
          {"confirmationPrimaryActionTitle", "Copy"}},
         std::nullopt,
         {std::string()},
         {"confirm|Sure?|It copies.|Copy|"},
         "Copied Greet",
         {"copy "}},
        {"a confirmation asked and cancelled",
         {{"confirmationTitle", "Sure?"}},
         std::nullopt,
         {std::nullopt},
         {"confirm|Sure?||Continue|"},
         "Canceled Greet",
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new rig for each case keeps effects, shown prompts and stored preferences from leaking
        // into the next one.
        StaticActionServiceRig rig;
        addPreferenceImport(rig);
        if (testCase.storedPreferences) {
            rig.records.storePreferences("imp", *testCase.storedPreferences);
        }
        rig.prompts.answers.assign(testCase.answers.begin(), testCase.answers.end());

        // The copy kind is used throughout because its effect records the input that was found;
        // the message names only the command and would not show it.
        const auto result = rig.run(runRequest("copy-text", testCase.context));

        // The result is dereferenced below, so a missing one ends the whole test, including the
        // cases still to come.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, testCase.message);
        // A cancelled prompt or a declined confirmation also counts as success; only the message
        // "Canceled Greet" and the absence of effects set it apart.
        EXPECT_EQ(result->feedbackPhase, Phase::success);
        std::vector<std::string> shown;
        for (const auto& prompt : rig.prompts.shown) {
            shown.push_back(prompted(prompt));
        }
        EXPECT_EQ(shown, testCase.prompts);
        EXPECT_EQ(rig.storage.effects, testCase.effects);
    }
}

// An empty input shows how two kinds differ: "open-url" rejects it before anything is opened,
// while "open-target" passes it on and records "open " with nothing after it. Storing a value
// records no effect, since it goes through the storage handler and not the effect runner.
TEST(StoreExtensionStaticActionService, RunsEachKindWithItsMessageEffectsAndPhase) {
    const struct Case {
        const char* name;
        std::string kind;
        std::string input;
        std::optional<std::string> message; // none: no answer
        Phase phase = Phase::success;
        std::vector<std::string> effects = {};
        bool dismisses = false;
        std::string action = "run";
    } cases[] = {
        {"open-url",
         "open-url",
         "https://example.com",
         "Opened https://example.com",
         Phase::success,
         {"open https://example.com"}},
        {"open-url refused",
         "open-url",
         "https://refused.example",
         "No application is set to open https://refused.example.",
         Phase::failure,
         {"open https://refused.example"}},
        {"open-url without a URL", "open-url", "", "Invalid URL: ", Phase::failure},
        {"open-target without the URL check", "open-target", "", "Opened ", Phase::success, {"open "}},
        {"open-target refused",
         "open-target",
         "refused",
         "No application is set to open refused.",
         Phase::failure,
         {"open refused"}},
        {"copy-text names the command", "copy-text", "secret", "Copied Greet", Phase::success, {"copy secret"}},
        {"paste-text names the command", "paste-text", "secret", "Pasted Greet", Phase::success, {"paste secret"}},
        {"show-message", "show-message", "", "", Phase::success, {}, true},
        {"show-in-finder", "show-in-finder", "/tmp/x", "Revealed /tmp/x", Phase::success, {"reveal /tmp/x"}},
        {"show-in-finder without a file manager",
         "show-in-finder",
         "/tmp/hidden",
         "No file manager is installed to show this file.",
         Phase::failure,
         {"reveal /tmp/hidden"}},
        {"trash-item", "trash-item", "/tmp/x", "Trashed Greet", Phase::success, {"trash /tmp/x"}},
        {"trash-item failing",
         "trash-item",
         "/missing",
         "Could not trash /missing: No such file or directory",
         Phase::failure,
         {"trash /missing"}},
        {"a stored value", "local-storage-set", R"({"key":"k","value":"v"})", "Saved k"},
        {"an unknown kind", "frobnicate", "x", "Unsupported static Raycast action: frobnicate", Phase::failure},
        {"not a run", "copy-text", "x", std::nullopt, Phase::success, {}, false, "open"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        StaticActionServiceRig rig;

        // The input travels as the static target, and no argument or preference is named, so none
        // of these cases needs a scripted answer.
        const auto result =
            rig.run(runRequest(testCase.kind, {{"importID", "imp"}, {"target", testCase.input}}, testCase.action));

        EXPECT_EQ(result.has_value(), testCase.message.has_value());
        // The "not a run" case expects no result, so the details are compared only when there is
        // one.
        if (result) {
            EXPECT_EQ(result->message, testCase.message);
            EXPECT_EQ(result->feedbackPhase, testCase.phase);
            // Closing the launcher and showing the HUD go together, and in this table only
            // "show-message" asks for them.
            EXPECT_EQ(result->effects.contains(ExtensionRuntimeEffect::dismissLauncher), testCase.dismisses);
            EXPECT_EQ(result->effects.contains(ExtensionRuntimeEffect::showHUD), testCase.dismisses);
        }
        EXPECT_EQ(rig.storage.effects, testCase.effects);
    }
    // The same kind with an empty context succeeds under the service's own runtime ID, as the
    // input test shows, so the foreign ID alone is what makes the service give no result here.
    StaticActionServiceRig rig;
    auto foreign = runRequest("copy-text", {});
    foreign.runtimeID = "raycast-import-native";
    EXPECT_FALSE(rig.run(foreign));
}

TEST(StoreExtensionStaticActionService, ACancelledStoredValueInputNeverReachesTheStorage) {
    StaticActionServiceRig rig;
    rig.prompts.answers = {std::nullopt};

    // Naming an argument without giving its value forces a prompt, which the script then cancels.
    const auto result = rig.run(runRequest("local-storage-set", {{"importID", "imp"}, {"argumentName", "value"}}));

    EXPECT_EQ(result->message, "Canceled Greet");
    // Looking for the parent folder is stricter than looking for the file: a cancelled input must
    // not even create the directory.
    EXPECT_FALSE(std::filesystem::exists(rig.storage.storageFile().parent_path()));
}

// A requested index is used when it parses and lies within the list, here 0 to 2; otherwise one
// draw is made. A selector then maps the picked value to an action: "loud" leads to copy-text and
// its own message, giving "red: Shouted", while "soft" has no message and ends with "Pasted to
// current app".
TEST(StoreExtensionStaticActionService, PicksARandomValueOrTheRequestedOne) {
    const std::string payload =
        R"({"values":["red","green","blue"],"preferenceActions":{"none":"show-message","loud":"copy-text","soft":"paste-text"},"actionMessages":{"loud":"Shouted"}})";
    const struct Case {
        const char* name;
        std::string target;
        Keys context;
        std::string message;
        int draws;
        std::vector<std::string> effects = {};
        Phase phase = Phase::success;
    } cases[] = {
        {"index 2 of three", payload, {{"randomIndex", "2"}}, "blue", 0},
        {"index +1", payload, {{"randomIndex", "+1"}}, "green", 0},
        {"index 3 draws", payload, {{"randomIndex", "3"}}, "green", 1},
        {"index -1 draws", payload, {{"randomIndex", "-1"}}, "green", 1},
        {"text draws", payload, {{"randomIndex", "two"}}, "green", 1},
        {"empty text draws", payload, {{"randomIndex", ""}}, "green", 1},
        {"a selector that copies",
         payload,
         {{"randomIndex", "0"}, {"preferenceValue", "loud"}},
         "red: Shouted",
         0,
         {"copy red"}},
        {"a selector that pastes",
         payload,
         {{"randomIndex", "0"}, {"preferenceValue", "soft"}},
         "red: Pasted to current app",
         0,
         {"paste red"}},
        {"the stored selector",
         payload,
         {{"randomIndex", "0"}, {"importID", "imp"}, {"preferenceName", "mode"}},
         "red: Shouted",
         0,
         {"copy red"}},
        {"without actionMessages",
         R"({"values":["a"],"preferenceActions":{}})",
         {},
         "Invalid random choice payload",
         0,
         {},
         Phase::failure},
        {"without values",
         R"({"values":[],"preferenceActions":{},"actionMessages":{}})",
         {},
         "Invalid random choice payload",
         0,
         {},
         Phase::failure},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        StaticActionServiceRig rig;
        // Pick 1 is "green", the same value that the index "+1" selects, so the draw count is what
        // tells a parsed index from a drawn one.
        rig.randomPick = 1;
        rig.records.add({.id = "imp", .title = "Colours"});
        // Stored for every case, but it matters only where the context names the preference
        // "mode". The import declares no such preference, yet the stored value still serves as the
        // selector.
        rig.records.storePreferences("imp", R"({"mode":"loud"})");
        auto context = testCase.context;
        // The payload is always the target. A preference named in the context supplies the
        // selector and does not replace this input.
        context["target"] = testCase.target;

        const auto result = rig.run(runRequest("random-choice", context));

        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, testCase.message);
        EXPECT_EQ(result->feedbackPhase, testCase.phase);
        EXPECT_EQ(rig.randomDraws, testCase.draws);
        EXPECT_EQ(rig.storage.effects, testCase.effects);
        // A pick that is neither copied nor pasted has only its message to show, so it dismisses
        // the launcher. An invalid payload has no effects either, which is why the phase is
        // checked too.
        const bool shown = testCase.effects.empty() && testCase.phase == Phase::success;
        EXPECT_EQ(result->effects.contains(ExtensionRuntimeEffect::dismissLauncher), shown);
        // Even the case that names a preference finds its selector in storage and must not ask.
        EXPECT_TRUE(rig.prompts.shown.empty());
    }
}
