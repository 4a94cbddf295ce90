/*
 * Checks how the text submitted by a static form is worked out: values come from the submitted
 * JSON, whatever is missing is asked for through scripted prompts, and the result fills a template
 * or stands for a single field. The tests go through resolvedInput for the whole path and call the
 * static helpers directly for template rendering, prompt building and the reading of checkbox
 * words and dates.
 */
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionFormInputResolver.hpp"
#include "StoreFeatureTests/Runtimes/ScriptedPrompts.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using Resolver = RaycastExtensionFormInputResolver;

namespace {

// The title is derived from the ID, so a field "p" is expected to show "p title" in its prompt.
// The empty placeholder lets a tag prompt fall back to its option titles.
StaticRaycastFormField field(std::string id, std::string type = "text", std::optional<std::string> defaultValue = {},
                             std::vector<StaticRaycastFormOption> options = {}) {
    return {.id = id,
            .title = id + " title",
            .type = std::move(type),
            .placeholder = "",
            .defaultValue = std::move(defaultValue),
            .options = std::move(options)};
}

// Runs one resolution and returns its input, where nothing means cancelled or impossible to
// resolve. The outer optional records that the callback ran at all, so a resolution that never
// completes fails here instead of passing for an empty answer.
std::optional<std::string> resolved(ScriptedPrompts& prompts, std::map<std::string, std::string> context,
                                    const std::vector<StaticRaycastFormField>& fields) {
    // The resolver receives its fields as JSON text inside the context, so the list is encoded
    // here and replaces any value already under that key.
    context["fieldsJSON"] = encodedJsonText(fields);
    std::optional<std::optional<std::string>> answer;
    Resolver{.prompts = prompts.client()}.resolvedInput({.displayName = "Form", .context = std::move(context)},
                                                        [&](std::optional<std::string> input) { answer = input; });
    EXPECT_TRUE(answer) << "the resolution completed";
    return answer.value_or(std::nullopt);
}

} // namespace

// A placeholder needs the prefix "v" or "values"; other forms and unknown keys stay in the text as
// written. Joining trims each line and drops blank ones, so "a\r\n b \n" joined with an empty
// separator gives "ab", and the default separator is a comma. If no line is left, the raw value is
// used. Values go in literally: "$1" is no back reference, and a placeholder inside a value is not
// expanded again.
TEST(RaycastExtensionFormInputResolver, RendersEveryPlaceholderFormLiterally) {
    const struct {
        const char* templateText;
        Resolver::Values values;
        const char* rendered;
    } cases[] = {
        {"Hello ${values.name}!", {{"name", "World"}}, "Hello World!"},
        {"Hello ${ v [ \"name\" ] }!", {{"name", "World"}}, "Hello World!"},
        {"Hello ${v['name']}!", {{"name", "World"}}, "Hello World!"},
        {"Hello ${ v . name }", {{"name", "World"}}, "Hello World"},
        {"Hello ${.name} ${name}", {{"name", "World"}}, "Hello ${.name} ${name}"},
        {"${v.name} ${v.names}", {{"name", "A"}}, "A ${v.names}"},
        {"${v.tags.join()}", {{"tags", "a\nb\n\n"}}, "a,b"},
        {"${v.tags.join('')}", {{"tags", "a\r\n b \n"}}, "ab"},
        {"${v.tags.join(\" | \")}", {{"tags", "a\nb"}}, "a | b"},
        {"${v.tags.join(`-`)}", {{"tags", " one "}}, "one"},
        {"[${v.tags.join()}]", {{"tags", "\n \n"}}, "[\n \n]"},
        {"${v.cost}", {{"cost", "$1 and \\1 \\\\"}}, "$1 and \\1 \\\\"},
        {"${v['a.b']} ${v.a}", {{"a.b", "dotted"}, {"a", "plain"}}, "dotted plain"},
        {"${v.x}", {{"x", "${v.y}"}}, "${v.y}"},
    };
    for (const auto& [templateText, values, rendered] : cases) {
        EXPECT_EQ(Resolver::renderTemplate(templateText, values), rendered) << templateText;
    }
}

// Field IDs are split at commas and empty pieces skipped, so "first,,second" names two fields.
// They are resolved in order, and the first one that is cancelled, or has neither value nor field,
// ends the resolution with no input. An empty submitted string counts as a value and is not asked
// for again. Arrays of strings become lines, which is why the list "x","y" can be joined to "x;y".
TEST(RaycastExtensionFormInputResolver, ResolvesTemplatesAndFieldsAskingForWhatIsMissing) {
    const std::vector fields = {field("first"), field("second")};
    const struct Case {
        const char* name;
        std::map<std::string, std::string> context;
        std::deque<std::optional<std::string>> answers;
        std::optional<std::string> input;
        std::size_t prompts;
    } cases[] = {
        {"submitted values fill the template",
         {{"submitTemplate", "${v.first}+${v.second}"},
          {"submitFieldIDs", "first,,second"},
          {"formValuesJSON", R"({"first":"1","second":true})"}},
         {},
         "1+true",
         0},
        {"missing values are asked for in order",
         {{"submitTemplate", "${v.first}+${v.second}"}, {"submitFieldIDs", "first,second"}},
         {" a ", "b"},
         "a+b",
         2},
        {"cancelling the second prompt answers nothing",
         {{"submitTemplate", "${v.first}+${v.second}"}, {"submitFieldIDs", "first,second"}},
         {"a", std::nullopt},
         std::nullopt,
         2},
        {"an id without value or field answers nothing without a prompt",
         {{"submitTemplate", "${v.nobody}"}, {"submitFieldIDs", "nobody,first"}},
         {"a"},
         std::nullopt,
         0},
        {"an empty submitted value counts",
         {{"submitFieldID", "first"}, {"formValuesJSON", R"({"first":""})"}},
         {"asked"},
         "",
         0},
        {"the submit field is asked for", {{"submitFieldID", "second"}}, {"typed"}, "typed", 1},
        {"an unknown submit field answers nothing", {{"submitFieldID", "third"}}, {"typed"}, std::nullopt, 0},
        {"an empty template uses the submit field",
         {{"submitTemplate", ""}, {"submitFieldID", "first"}, {"formValuesJSON", R"({"first":"v"})"}},
         {},
         "v",
         0},
        {"unreadable values are none", {{"submitFieldID", "first"}, {"formValuesJSON", "[1"}}, {"typed"}, "typed", 1},
        {"numbers and arrays of strings",
         {{"submitTemplate", "${v.n} ${v.list.join(';')}"},
          {"submitFieldIDs", "n,list"},
          {"formValuesJSON", R"({"n":2.5,"list":["x","y"],"o":{}})"}},
         {},
         "2.5 x;y",
         0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScriptedPrompts prompts{.answers = testCase.answers};
        EXPECT_EQ(resolved(prompts, testCase.context, fields), testCase.input);
        // Counting the prompts also catches a question asked needlessly, such as one shown before
        // an unknown ID ends the resolution.
        EXPECT_EQ(prompts.shown.size(), testCase.prompts);
    }
}

// Options turn a text or password field into a choice, while a tag picker stays a tag prompt even
// with options. Tag answers are split at commas and line breaks, trimmed and stored one per line:
// "a, b\nc,," becomes "a\nb\nc", the shape that joining in a template reads.
TEST(RaycastExtensionFormInputResolver, PromptsMatchTheFieldAndShapeTheAnswer) {
    const std::vector<StaticRaycastFormOption> options = {{"One", "1"}, {"Two", "2"}};
    const struct Case {
        StaticRaycastFormField field;
        RuntimePrompt::Kind kind;
        std::string answer;
        std::string value;
    } cases[] = {
        {field("t", "text", "start"), RuntimePrompt::Kind::text, "  typed \n", "typed"},
        {field("p", "password"), RuntimePrompt::Kind::secureText, " secret ", "secret"},
        {field("p", "password", "2", options), RuntimePrompt::Kind::choice, "2", "2"},
        {field("tags", "tagpicker", {}, options), RuntimePrompt::Kind::tags, "a, b\nc,,", "a\nb\nc"},
        {field("c", "checkbox", "Yes "), RuntimePrompt::Kind::checkbox, "false", "false"},
        {field("d", "date", "03/04/2024"), RuntimePrompt::Kind::date, "2024-03-04T00:00:00Z", "2024-03-04T00:00:00Z"},
        {field("f", "file"), RuntimePrompt::Kind::fileOrFolder, "/home/u/a b.txt", "/home/u/a b.txt"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.field.id + " " + testCase.field.type);
        ScriptedPrompts prompts{.answers = {testCase.answer}};
        // The field is the submit field and has no submitted value, so exactly one prompt must
        // appear, even where the field has a default: a default only fills in the prompt.
        EXPECT_EQ(resolved(prompts, {{"submitFieldID", testCase.field.id}}, {testCase.field}), testCase.value);
        // Stops the test here if no prompt was shown, since the next line reads the first one.
        ASSERT_EQ(prompts.shown.size(), 1U);
        EXPECT_EQ(prompts.shown[0].kind, testCase.kind);
    }

    // The default is matched against option values, not titles: "2" is the value of the second
    // option, so index 1 is selected. The default "9" below matches none and falls back to index
    // 0.
    const auto choice = Resolver::promptFor(field("p", "text", "2", options), "Form");
    EXPECT_EQ(choice.selectedOption, 1U);
    EXPECT_EQ(choice.messageText, "Form");
    EXPECT_EQ(choice.informativeText, "p title");
    EXPECT_EQ(choice.primaryButtonTitle, "Submit");
    EXPECT_EQ(Resolver::promptFor(field("p", "text", "9", options), "Form").selectedOption, 0U);
    EXPECT_TRUE(Resolver::promptFor(field("c", "checkbox", "Yes "), "Form").checked);
    EXPECT_FALSE(Resolver::promptFor(field("c", "checkbox", "maybe"), "Form").checked);
    EXPECT_EQ(Resolver::promptFor(field("t", "text", "start"), "Form").initialText, "start");
    // A default for tags is read line by line, trimmed and without blanks. The JSON array form
    // below gives one token per element, so "x y" stays whole.
    const auto tags = Resolver::promptFor(field("tags", "tagpicker", " a \n\nb", options), "Form");
    EXPECT_EQ(tags.placeholder, "One, Two");
    EXPECT_EQ(tags.initialTokens, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Resolver::promptFor(field("tags", "tagpicker", R"(["x y","z"])"), "Form").initialTokens,
              (std::vector<std::string>{"x y", "z"}));
    // A file prompt shows the field's title as its message, where the other prompts show the
    // form's name.
    const auto file = Resolver::promptFor(field("f", "file"), "Form");
    EXPECT_EQ(file.messageText, "f title");
    EXPECT_EQ(file.primaryButtonTitle, "Choose");
}

// Only the tag picker and file fields have JSON array text unpacked into lines. The text field
// "note" keeps its brackets and quotes, because a user may have typed exactly that.
TEST(RaycastExtensionFormInputResolver, ListValuesWrittenAsJSONArrayTextReadAsLines) {
    ScriptedPrompts prompts;
    const auto input = resolved(prompts,
                                {{"submitTemplate", "${v.tags.join(', ')} | ${v.files} | ${v.note}"},
                                 {"submitFieldIDs", "tags,files,note"},
                                 {"formValuesJSON", R"({"tags":"[\"a\",\"b\"]","files":"[\"/x\"]","note":"[\"n\"]"})"}},
                                {field("tags", "tagpicker"), field("files", "file"), field("note")});
    EXPECT_EQ(input, "a, b | /x | [\"n\"]");
}

// Checkbox words are trimmed and compared without regard to case, and an unknown word gives no
// value rather than false. Dates without a zone are read as UTC, and slashes mean month first, so
// "03/04/2024" is 4 March. An offset is converted: 10:20:30 at +02:00 is 08:20:30 UTC. An
// impossible day such as 30 February is rejected instead of rolling over into March.
TEST(RaycastExtensionFormInputResolver, ReadsCheckboxWordsAndDates) {
    const struct {
        std::optional<std::string> text;
        std::optional<bool> value;
    } words[] = {{std::nullopt, std::nullopt},
                 {" TRUE ", true},
                 {"1", true},
                 {"on", true},
                 {"No", false},
                 {"off\n", false},
                 {"0", false},
                 {"maybe", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& [text, value] : words) {
        EXPECT_EQ(Resolver::checkboxValue(text), value) << text.value_or("(none)");
    }
    const struct {
        std::optional<std::string> text;
        std::optional<std::string> iso;
    } dates[] = {
        {std::nullopt, std::nullopt},
        {"  ", std::nullopt},
        {"2024-03-04T10:20:30+02:00", "2024-03-04T08:20:30Z"},
        {"2024-03-04", "2024-03-04T00:00:00Z"},
        {"2024-03-04 10:20:30", "2024-03-04T10:20:30Z"},
        {"03/04/2024", "2024-03-04T00:00:00Z"},
        {"2024-02-30", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& [text, iso] : dates) {
        const auto date = Resolver::parseDate(text);
        // Dates are compared as ISO text in UTC, so a shifted hour or day is readable in the
        // failure message.
        EXPECT_EQ(date ? std::optional(iso8601String(*date)) : std::nullopt, iso) << text.value_or("(none)");
    }
}
