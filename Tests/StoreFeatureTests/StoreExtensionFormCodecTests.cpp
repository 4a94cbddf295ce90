/*
 * Checks how the codec fills in form values, encodes them as JSON text, and turns an imported
 * command's arguments into inline fields and a runnable action. The codec reaches extensions
 * through a lookup function from import ID to extension, and the one used here knows a single
 * import. The form tests depend on the document alone, while the inline tests go from a launcher
 * command's action through that lookup to the arguments of the matching command.
 */
#include "StoreFeature/StoreExtensionFormCodec.hpp"
#include "StoreRecordSamples.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

CommandFormField field(std::string id, CommandFormFieldKind kind,
                       std::optional<std::string> defaultValue = std::nullopt,
                       std::vector<CommandFormOption> options = {}) {
    CommandFormField field;
    field.id = std::move(id);
    field.kind = kind;
    field.defaultValue = std::move(defaultValue);
    field.options = std::move(options);
    return field;
}

CommandFormDocument form(std::vector<CommandFormField> fields) {
    return {.fields = std::move(fields), .submitAction = CommandAction(URLLaunch{})};
}

// Has one field for each way a default is found. "letter" takes "a", the value of its first option
// and not the title "Alpha", while "empty" is a dropdown with no options and falls back to empty
// text.
const CommandFormDocument sampleForm = form({
    field("subscribe", CommandFormFieldKind::checkbox),
    field("note", CommandFormFieldKind::text),
    field("letter", CommandFormFieldKind::dropdown, std::nullopt, {{"Alpha", "a"}, {"Beta", "b"}}),
    field("empty", CommandFormFieldKind::dropdown),
    field("flag", CommandFormFieldKind::checkbox, "true"),
});

// The identity stays the same whatever the action is. Inline arguments carry this ID, and
// submitted values are keyed by it, so the tests spell it out again.
LauncherCommand launcherCommand(CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity("raycast-imported:tools:search", CommandCategory::extensions),
                           {.title = "Search"}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {std::move(action)});
}

StoreExtensionCommandRequest request(std::string importID, std::string commandID) {
    return {.importID = std::move(importID), .commandID = std::move(commandID)};
}

StoreExtensionArgument argument(std::string name, std::string title, std::string type,
                                std::optional<std::string> placeholder = std::nullopt) {
    return {.name = std::move(name),
            .title = std::move(title),
            .type = std::move(type),
            .required = true,
            .placeholder = std::move(placeholder)};
}

// An import "tools" whose command "search" takes the given arguments.
StoreExtensionFormCodec codecWithArguments(std::optional<std::vector<StoreExtensionArgument>> arguments) {
    // The sample's own commands are replaced, so "search" is the only command ID that can be found
    // in this import.
    auto extension = fullExtension();
    extension.commands = {minimalCommand("search")};
    extension.commands[0].arguments = std::move(arguments);
    // The extension is captured by value because the codec keeps the function after this helper's
    // local is gone.
    return StoreExtensionFormCodec([extension](const std::string& importID) {
        return importID == extension.id ? std::optional(extension) : std::nullopt;
    });
}

} // namespace

// For a repeated ID the later field replaces the earlier one even when it has no default: "x" is
// first "1" and ends as empty text.
TEST(StoreExtensionFormCodec, DefaultsTakeTheDefaultThenTheFirstOptionThenFalseForCheckBoxes) {
    const auto codec = codecWithArguments(std::nullopt);
    EXPECT_EQ(
        codec.defaults(sampleForm),
        (StoreFormValues{{"subscribe", "false"}, {"note", ""}, {"letter", "a"}, {"empty", ""}, {"flag", "true"}}));
    EXPECT_EQ(
        codec.defaults(form({field("x", CommandFormFieldKind::text, "1"), field("x", CommandFormFieldKind::text)})),
        (StoreFormValues{{"x", ""}}))
        << "a later field with the same id wins";
    EXPECT_TRUE(codec.defaults(form({})).empty());
}

// Encoding starts from the defaults and lays the given values over them, so fields left out still
// appear. An empty value counts as given: "flag" becomes empty text and does not return to "true".
// Keys come out sorted, and slashes are escaped while accented letters stay as they are. One value
// that is not valid UTF-8 turns the whole result into "{}", not just its own field.
TEST(StoreExtensionFormCodec, SubmissionsFillEveryFieldAndDropUnknownIds) {
    const auto codec = codecWithArguments(std::nullopt);
    const struct {
        const char* name;
        StoreFormValues given;
        std::string json;
    } cases[] = {
        {"only the text field",
         {{"note", "hello"}, {"stray", "x"}},
         R"({"empty":"","flag":"true","letter":"a","note":"hello","subscribe":"false"})"},
        {"nothing given", {}, R"({"empty":"","flag":"true","letter":"a","note":"","subscribe":"false"})"},
        {"empty text over a default",
         {{"flag", ""}},
         R"({"empty":"","flag":"","letter":"a","note":"","subscribe":"false"})"},
        {"slash escaped, accent kept",
         {{"note", "a/b é"}},
         R"({"empty":"","flag":"true","letter":"a","note":"a\/b é","subscribe":"false"})"},
        {"a value that is not UTF-8", {{"note", "caf\xe9"}}, "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec.encodeSubmission(sampleForm, c.given), c.json) << c.name;
    }
    EXPECT_EQ(codec.encodeSubmission(form({}), {{"a", "b"}}), "{}");
}

// An argument without a placeholder shows its title in that place. The last flag is true for the
// text arguments "Search" and the six emoji, and false for the longer text argument and for the
// dropdown, short as its title is. The emoji take 24 bytes in UTF-8, so a length counted in bytes
// would give a different flag.
TEST(StoreExtensionFormCodec, InlineArgumentsComeFromTheImportedCommand) {
    const std::vector<StoreExtensionArgument> arguments = {
        argument("query", "Search", "text"), argument("word", "Keyword", "text", "Type a word"),
        argument("kind", "Kind", "dropdown"), argument("emoji", "😀😀😀😀😀😀", "text"), // six characters, more bytes
    };
    const auto codec = codecWithArguments(arguments);
    const std::string id = "raycast-imported:tools:search";
    const std::vector<LauncherInlineArgument> expected = {
        {id, "query", "Search", "Search", std::nullopt, true, true},
        {id, "word", "Keyword", "Type a word", std::nullopt, true, false},
        {id, "kind", "Kind", "Kind", std::nullopt, true, false},
        {id, "emoji", "😀😀😀😀😀😀", "😀😀😀😀😀😀", std::nullopt, true, true},
    };
    EXPECT_EQ(codec.inlineArguments(launcherCommand(request("tools", "search"))), expected);
}

// Values are looked up as command ID, colon, argument name. "elsewhere:query" has another prefix
// and is ignored, and "unit" has no entry, so it goes out as empty text. The result is the
// command's own request with the JSON text added to its context under "argumentsJSON".
TEST(StoreExtensionFormCodec, InlineSubmissionRunsTheImportedCommandWithItsArgumentsByName) {
    const auto codec = codecWithArguments(
        std::vector<StoreExtensionArgument>{argument("query", "Search", "text"), argument("unit", "Unit", "text")});
    const std::string id = "raycast-imported:tools:search";
    const auto submitted = codec.inlineSubmission(launcherCommand(request("tools", "search")),
                                                  {{id + ":query", "Oslo/Bergen"}, {"elsewhere:query", "x"}});
    ASSERT_TRUE(submitted);
    auto expected = request("tools", "search");
    expected.context["argumentsJSON"] = R"({"query":"Oslo\/Bergen","unit":""})";
    EXPECT_EQ(*submitted, CommandAction(expected)) << "an argument left empty is sent empty";

    EXPECT_FALSE(codecWithArguments(std::nullopt).inlineSubmission(launcherCommand(request("tools", "search")), {}))
        << "a command without arguments runs as it is";
}

TEST(StoreExtensionFormCodec, InlineArgumentsAreEmptyWithoutAnImportedCommandThatTakesThem) {
    // A valid argument, so the first three cases come out empty because of their action and not
    // for lack of arguments.
    const std::vector<StoreExtensionArgument> one = {argument("query", "Search", "text")};
    const struct {
        const char* name;
        std::optional<std::vector<StoreExtensionArgument>> arguments;
        CommandAction action;
    } cases[] = {
        {"not an imported command", one, CommandAction(URLLaunch{"https://example.org"})},
        {"import not loaded", one, CommandAction(request("other", "search"))},
        {"command not in the import", one, CommandAction(request("tools", "missing"))},
        {"no arguments", std::nullopt, CommandAction(request("tools", "search"))},
        {"empty arguments", std::vector<StoreExtensionArgument>{}, CommandAction(request("tools", "search"))},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(codecWithArguments(c.arguments).inlineArguments(launcherCommand(c.action)).empty()) << c.name;
    }
}
