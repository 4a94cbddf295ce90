/*
 * Checks how Raycast command source text is turned into a native form and whether a command then
 * gets a runtime descriptor. The first half feeds JSX snippets to the translator and compares the
 * whole result: a remote JSON list, static items, a detail pane, a form, or nothing. The second
 * half gives the resolver an analysis together with a source, so a descriptor depends both on the
 * source being translatable and on the analysis naming no blocking need. A last test covers the
 * filter on runtime effects. The builders at the top produce the expected values, and no state
 * passes between cases.
 */
#include "StoreFeature/Analysis/RaycastExtensionRuntimeSupportResolver.hpp"
#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Items = std::vector<StaticRaycastItem>;

// An omitted subtitle stays nullopt, which is how the expected value says that the tag had no such
// attribute; an empty string would be a different result.
StaticRaycastItem item(std::string title, std::optional<std::string> subtitle = std::nullopt) {
    return {.title = std::move(title), .subtitle = std::move(subtitle)};
}

// Only the address varies between cases. The source path has to equal the one the parameterized
// test passes to the translator, because the comparison covers the whole struct, JSON paths
// included.
StaticRaycastRemoteJSONList remoteListFrom(std::string url) {
    return {.sourcePath = "src/list.tsx",
            .url = std::move(url),
            .method = "GET",
            .kind = "generic-json",
            .titlePath = {"title"},
            .subtitlePath = RaycastJSONPath{"description"},
            .urlPath = RaycastJSONPath{"url"}};
}

// Needs at least one field, since front() on an empty vector is undefined.
StaticRaycastForm form(std::vector<StaticRaycastFormField> fields) {
    // Copied before the vector is moved from below; a reference into it would no longer belong to
    // this function's fields. The submit action refers to this first field only: for the fields
    // body and ok, both fieldID and fieldIDs name body.
    const auto first = fields.front().id;
    return {
        .fields = std::move(fields),
        .submit = {.title = "Submit", .kind = "copy-text", .fieldID = first, .fieldIDs = {first}, .templateText = ""}};
}

// One source text with the translation it should give. A nullopt expectation means that no form
// was recognised at all, not that an empty one was found.
struct TranslationCase {
    const char* name;
    std::string source;
    std::optional<RaycastGenericTranslation> expected;
};

// Several sources hold more than one candidate, which pins the order of choice. A literal fetch
// address together with a List beats the static item beside it, while the same kind of fetch with
// only a Grid yields the Grid's items. An item without a literal title contributes nothing, so the
// search goes on to the Detail, and a Detail whose markdown is a variable gives way to the Form. A
// form also needs Action.SubmitForm in the text, drops fields without an id, and uses the id as
// title when none is given.
const std::vector<TranslationCase> translationCases = {
    {"RemoteListBeforeItems",
     "const { data } = useFetch<Item[]>('https://api.example/items');\n<List><List.Item title=\"A\" /></List>",
     remoteListFrom("https://api.example/items")},
    {"FetchWithoutListTakesItems", "useFetch('https://api.example/x');\n<Grid><Grid.Item title='Tile' /></Grid>",
     Items{item("Tile")}},
    {"FetchOfTemplateOrVariableIsNoRemoteList", "useFetch(`https://a/${q}`); useFetch(url); <List />", std::nullopt},
    {"ItemsWithSubtitlesInOrder",
     "<List.Item title=\"One\" subtitle='first' />\n<List.Item subtitle=\"only\" title=\"Two\" />",
     Items{item("One", "first"), item("Two", "only")}},
    {"SubtitleIsNotTitle", "<List.Item subtitle=\"S\" />\n<Detail markdown=\"# Fallback\" />",
     StaticRaycastDetail{.markdown = "# Fallback"}},
    {"ArrowBeforeTitleLosesIt", "<List.Item onAction={() => go()} title=\"Lost\" />", std::nullopt},
    {"ExpressionTitleSkipped", "<List.Item title={name} />\n<List.Item title=\"Kept\" />", Items{item("Kept")}},
    {"DetailFromVariableFallsToForm",
     "<Detail markdown={text} />\n<Form actions={<Action.SubmitForm />}><Form.TextField id=\"q\" /></Form>",
     form({{.id = "q", .title = "q", .type = "text", .placeholder = ""}})},
    {"FormFields",
     "<Form>\n<Form.TextArea\n  id=\"body\"\n  title=\"Body\"\n  placeholder=\"Type\"\n  defaultValue=\"hi\"\n/>\n"
     "<Form.Checkbox id='ok' title='OK' />\n<Form.TextField title=\"No id\" />\n</Form> Action.SubmitForm",
     form({{.id = "body", .title = "Body", .type = "text", .placeholder = "Type", .defaultValue = "hi"},
           {.id = "ok", .title = "OK", .type = "checkbox", .placeholder = ""}})},
    {"TemplateDetailAcrossLines", "<Detail markdown={`# Notes\nIt's \\`code\\``} />",
     StaticRaycastDetail{.markdown = "# Notes\nIt's `code`"}},
    {"RemoteListAddressWithAnApostrophe", "useFetch(\"https://a.example/it's\"); <List />",
     remoteListFrom("https://a.example/it's")},
    {"FormFieldTextsWithQuotes",
     "<Form.TextField id={'last-name'} title={\"Last \\\"family\\\" name\"} placeholder=\"e.g. O'Brien\" /> "
     "Action.SubmitForm",
     form({{.id = "last-name", .title = "Last \"family\" name", .type = "text", .placeholder = "e.g. O'Brien"}})},
    {"FormWithoutSubmit", "<Form><Form.TextField id=\"q\" /></Form>", std::nullopt},
    {"FieldsWithClosingTags", "<Form><Form.TextField id=\"q\"></Form.TextField></Form> Action.SubmitForm",
     std::nullopt},
};

// The instantiation prefix turns this suite into Cases/RaycastGenericTranslationTests. That keeps
// it apart from the plain TEST below with the same suite name, as GoogleTest rejects one suite
// that mixes two fixture classes.
class RaycastGenericTranslationTests : public testing::TestWithParam<TranslationCase> {};

TEST_P(RaycastGenericTranslationTests, TranslatesTheFirstFormFound) {
    EXPECT_EQ(RaycastGenericTranslator{}.translation("src/list.tsx", GetParam().source), GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in these generated names and requires
// them to be unique, so the name of a new case must follow that rule.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastGenericTranslationTests, testing::ValuesIn(translationCases),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(RaycastGenericTranslationTests, AnItemTitleIsReadWholeFromEachLiteralForm) {
    // A title of nullopt expects no translation, whereas an empty string expects one item whose
    // title is empty. The pair title="" and title={"Hello " + name} shows the difference.
    const struct Case {
        const char* attribute;
        std::optional<std::string> title;
    } cases[] = {
        {R"(title="New Year's Day")", "New Year's Day"},
        {R"(title='Say "hi"')", "Say \"hi\""},
        // JSX strings have no escapes: a backslash is itself.
        {R"(title="C:\new")", R"(C:\new)"},
        {R"(title={"New Year's Day"})", "New Year's Day"},
        {R"(title={ 'New Year\'s Day' })", "New Year's Day"},
        {R"(title={"Say \"hi\"\tnow"})", "Say \"hi\"\tnow"},
        {"title={`New Year's Day`}", "New Year's Day"},
        {"title={`Costs $5`}", "Costs $5"},
        {R"(title="")", ""},
        // What depends on the running command is not a literal title.
        {"title={`Hello ${name}`}", std::nullopt},
        {R"(title={"Hello " + name})", std::nullopt},
        {R"(title={'It\'s' + name})", std::nullopt},
    };
    for (const auto& testCase : cases) {
        const auto translation = RaycastGenericTranslator{}.translation("src/list.tsx", std::string{"<List.Item "} +
                                                                                            testCase.attribute + " />");
        // The test is on the optional being set, not on its text, so the empty title still becomes
        // a list of one item. The explicit optional type gives both branches of the conditional a
        // common type.
        const std::optional<RaycastGenericTranslation> expected =
            testCase.title ? std::optional<RaycastGenericTranslation>{Items{item(*testCase.title)}} : std::nullopt;
        EXPECT_EQ(translation, expected) << testCase.attribute;
    }
}

TEST(RaycastExtensionRuntimeSupportResolverTests, DescribesTranslatableCommandsWithoutBlockingNeeds) {
    const std::string staticList = "<List><List.Item title=\"A\" /></List>";
    // The source is optional, like the resolver's parameter, and a summary of nullopt means that
    // no descriptor is expected.
    struct ResolveCase {
        const char* name;
        StoreExtensionCommandAnalysis analysis;
        std::optional<std::string> source;
        std::optional<std::string> summary;
    };
    // The same static list recurs with one field of the analysis changed, so a differing outcome
    // can only come from that field. Process execution as a required adapter blocks while HTTP
    // client does not, and the async hooks blocker is matched whatever its letter case.
    const std::vector<ResolveCase> resolveCases = {
        {"StaticList",
         {.entrypoint = "src/a.tsx"},
         staticList,
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"ProcessExecutionBlocks",
         {.entrypoint = "src/a.tsx", .requiredAdapters = {"Process execution"}},
         staticList,
         std::nullopt},
        {"OtherAdapterDoesNot",
         {.entrypoint = "src/a.tsx", .requiredAdapters = {"HTTP client"}},
         staticList,
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"AsyncHooksInCapitals",
         {.entrypoint = "src/a.tsx", .blockers = {"Uses ASYNC HOOKS"}},
         staticList,
         std::nullopt},
        {"OtherBlockerDoesNot",
         {.entrypoint = "src/a.tsx", .blockers = {"Reads Raycast preferences"}},
         staticList,
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"NoEntryPoint", {}, staticList, std::nullopt},
        {"Untranslatable", {.entrypoint = "src/a.tsx"}, "export default () => null", std::nullopt},
        {"RemoteListWins",
         {.entrypoint = "src/a.tsx"},
         "useFetch('https://x.example/a'); " + staticList,
         "Remote JSON list command can run through the generic Kestrovane HTTP list adapter."},
        {"Detail",
         {.entrypoint = "src/a.tsx"},
         "<Detail markdown='# A' />",
         "Static Raycast Detail command can run as a native Kestrovane detail pane."},
    };
    const RaycastExtensionRuntimeSupportResolver resolver;
    for (const auto& testCase : resolveCases) {
        SCOPED_TRACE(testCase.name);
        const auto descriptor = resolver.descriptor(testCase.analysis, testCase.source,
                                                    RaycastExtensionRuntimeSupportResolver::JavaScript::absent);
        // Folds a missing descriptor and its summary into one optional, so blocked and supported
        // cases share a single comparison and the descriptor is not dereferenced when absent.
        EXPECT_EQ(descriptor ? std::optional{descriptor->summary} : std::nullopt, testCase.summary);
        if (descriptor) {
            EXPECT_EQ(descriptor->runtimeID, "raycast-import-native");
            EXPECT_EQ(descriptor->runtimeName, "Generic Raycast Native Runtime");
        }
    }
}

TEST(RaycastExtensionRuntimeSupportResolverTests, NoViewRunsDropOnlyWindowCloseEffects) {
    // A local type with nothing but a kind and equality is enough here, so the filter is exercised
    // without the real effect type. Equality is what the vector comparisons need.
    struct Effect {
        std::string kind;
        bool operator==(const Effect&) const = default;
    };
    // The effect to drop stands both first and last, so a filter that removed just one occurrence
    // would fail.
    const std::vector<Effect> effects = {{"close-main-window"}, {"show-hud"}, {"close-main-window"}};
    using Resolver = RaycastExtensionRuntimeSupportResolver;
    EXPECT_EQ(Resolver::runtimeEffects(effects, "execute-no-view"), std::vector<Effect>{{"show-hud"}});
    EXPECT_EQ(Resolver::runtimeEffects(effects, "render"), effects);
}

} // namespace
} // namespace kestrovane
