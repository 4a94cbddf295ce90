/*
 * Runs a table of small TSX sources through the generic translator and compares the fidelity
 * check's answer with the one expected: does the translation do all that the source does? The
 * source goes to both classes, first to the translator, whose result must exist, then together
 * with that result and an analysis to the fidelity check. A false answer therefore stands for a
 * translation that loses something, not for one that could not be made. Many rows contrast with a
 * neighbour, so a rule that becomes too loose or too strict turns one of the pair red.
 */
#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"
#include "StoreFeature/Analysis/RaycastTranslationFidelity.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

// An aggregate filled by position in the table below, so inserting or reordering members shifts
// the values of the rows. The analysis comes last and has a default, which lets rows leave it out.
struct FidelityCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be non-empty, unique
    // within the table and free of spaces and punctuation.
    const char* name;
    std::string source;
    // A row with false must still yield a translation; otherwise the test stops at its assertion
    // before this answer is compared.
    bool keepsEverything;
    // Left empty except in APushInALocalModule. That row's source is one plain literal row, so the
    // false expected there has to come from the provider actions listed here.
    StoreExtensionCommandAnalysis analysis{};
};

// Builds a form around a submit action, by default with a single text field whose id is text. The
// handlers in the table read that id as values.text, values["text"] or a destructured text, so a
// different default would change what those rows test.
std::string form(const std::string& submit, const std::string& fields = R"(<Form.TextField id="text" />)") {
    // Both strings are inserted unchanged, so a row can place a second action beside the submit
    // action, as AnotherActionInTheForm does, or pass several fields at once.
    return "<Form actions={<ActionPanel>" + submit + "</ActionPanel>}>" + fields + "</Form>";
}

// Navigation by push(...) with a view is a loss, while days.push(1) is an array call and costs
// nothing. Arguments count once they are taken from the props, even if the binding stays unused;
// naming them just in the LaunchProps type does not count. Preferences may be imported or bound
// without use, but showing, passing on or branching on one makes the answer false.
// Icon.SpeechBubble, Color.Green, literal objects and a template without placeholders pass as
// literals; a variable, a call, a spread or a map over a literal array does not.
const std::vector<FidelityCase> fidelityCases = {
    {"PlainRows", R"(<List><List.Item title="A" subtitle="a" /><Grid.Item title="B" /></List>)", true},
    {"RowsInState", "const [x, setX] = useState(0);\n<List><List.Item title=\"A\" /></List>", false},
    {"RowsFromTheExtensionsOwnHook", "const rows = useRows();\n<List><List.Item title=\"A\" /></List>", false},
    {"AnEffectWithATypeArgument", "useEffect<void>(() => {}, []);\n<List><List.Item title=\"A\" /></List>", false},
    {"APushAction", R"(<List><List.Item title="A" /></List>; <Action.Push title="Open" target={<Detail />} />)", false},
    {"ANavigationPush", "onAction={() => push(<Detail markdown=\"x\" />)}\n<List><List.Item title=\"A\" /></List>",
     false},
    {"AnArrayPushIsNoNavigation",
     "const days = [];\ndays.push(1);\n<List><List.Item title=\"A\" /><List.Item title=\"B\" /></List>", true},
    {"LocalStorage", "LocalStorage.setItem(\"seen\", \"1\");\n<List><List.Item title=\"A\" /></List>", false},
    {"APushInALocalModule",
     R"(<List><List.Item title="A" /></List>)",
     false,
     {.providerActions = {"Action.Push", "ActionPanel"}}},
    {"RowsWithActions",
     R"(<List><List.Item title="A" actions={<ActionPanel><Action.CopyToClipboard content="a" /></ActionPanel>} /></List>)",
     false},
    {"ARowWhoseTitleIsNoLiteral", R"(<List><List.Item title="A" /><List.Item title={name} /></List>)", false},
    {"PlainDetail", R"(<Detail markdown="# Hello" />)", true},
    {"DetailWithActions",
     R"(<Detail markdown="# Hello" actions={<ActionPanel><Action.Paste content="x" /></ActionPanel>} />)", false},
    {"SubmitCopiesTheField", form(R"(<Action.SubmitForm onSubmit={(values) => Clipboard.copy(values.text)} />)"), true},
    {"SubmitCopiesADestructuredField",
     form(R"(<Action.SubmitForm onSubmit={async ({ text }) => { await Clipboard.copy(text); }} />)"), true},
    {"NamedSubmitCopiesAndTells",
     "async function handleSubmit(values: Values) {\n  await Clipboard.copy(values[\"text\"]);\n"
     "  await showHUD(\"Copied\");\n}\n" +
         form("<Action.SubmitForm title=\"Copy\" onSubmit={handleSubmit} />"),
     true},
    {"ArrowBoundSubmitCopies",
     "const submit = (values: Values) => Clipboard.copy(values.text);\n" +
         form("<Action.SubmitForm onSubmit={submit} />"),
     true},
    {"SubmitWithoutAHandler", form("<Action.SubmitForm title=\"Done\" />"), true},
    {"SubmitCopiesAnotherField",
     form(R"(<Action.SubmitForm onSubmit={(values) => Clipboard.copy(values.other)} />)",
          R"(<Form.TextField id="text" /><Form.TextField id="other" />)"),
     false},
    {"SubmitComputes",
     form(R"(<Action.SubmitForm onSubmit={(v) => Clipboard.copy(new Date(Number(v.text) * 1000).toISOString())} />)"),
     false},
    {"SubmitSaves",
     "async function save(values) {\n  await fetch(\"https://x.example\", { body: values.text });\n}\n" +
         form("<Action.SubmitForm onSubmit={save} />"),
     false},
    {"SubmitHandlerFromElsewhere", form("<Action.SubmitForm onSubmit={props.onSubmit} />"), false},
    {"AFieldTheTranslationDrops",
     form(
         R"(<Action.SubmitForm onSubmit={(v) => Clipboard.copy(v.text)} />)",
         R"(<Form.TextField id="text" /><Form.Dropdown id="kind"><Form.Dropdown.Item value="a" title="A" /></Form.Dropdown>)"),
     false},
    {"AnotherActionInTheForm",
     form(
         R"(<Action.SubmitForm onSubmit={(v) => Clipboard.copy(v.text)} /><Action.OpenInBrowser url="https://x.example" />)"),
     false},
    {"AFetchedList", "const { data } = useFetch('https://x.example/items');\n<List><List.Item title=\"A\" /></List>",
     false},
    // What the command is given when it runs, which no literal holds.
    {"AListComputedFromThreeArgumentsAndTwoPreferences",
     "export default function Command(props: LaunchProps<{ arguments: Arguments.Convert }>) {\n"
     "  const { amount, from, to } = props.arguments;\n"
     "  const { rate, decimals } = getPreferenceValues<Preferences>();\n"
     "  const converted = (Number(amount) * Number(rate)).toFixed(Number(decimals));\n"
     "  return (<List><List.Item title=\"Amount\" subtitle={`${amount} ${from}`} />\n"
     "    <List.Item title=\"Converted\" subtitle={`${converted} ${to}`} /></List>);\n}",
     false},
    {"ArgumentsDestructuredFromTheProps",
     "export default function Command({ arguments: { city } }: LaunchProps) {\n"
     "  return <List navigationTitle=\"Forecast\"><List.Item title=\"Today\" /></List>;\n}",
     false},
    {"ArgumentsDestructuredInTheBody",
     "export default (props) => {\n  const { arguments: args } = props;\n  return <Detail markdown=\"# Hi\" />;\n};",
     false},
    {"ArgumentsNamedOnlyInTheType",
     "export default function Command(props: LaunchProps<{ arguments: Arguments.Holidays }>) {\n"
     "  return <List><List.Item title=\"Labour Day\" /></List>;\n}",
     true},
    {"TheLaunchContext",
     "export default function Command({ launchContext }: LaunchProps) {\n  return <Detail markdown=\"# Hi\" />;\n}",
     false},
    {"AnIndexedArgument", "const city = props[\"arguments\"].city;\n<List><List.Item title=\"A\" /></List>", false},
    {"APreferenceShownInARow",
     "const { unit } = getPreferenceValues<Preferences>();\n<List><List.Item title=\"Unit\" subtitle={unit} /></List>",
     false},
    {"APreferenceDecidingTheRows",
     "const prefs = getPreferenceValues();\nif (prefs.short) {\n  return <List><List.Item title=\"A\" /></List>;\n}\n"
     "return <List><List.Item title=\"A\" /><List.Item title=\"B\" /></List>;",
     false},
    {"APreferencePassedOn", "greet(getPreferenceValues<Preferences>().name);\n<Detail markdown=\"# Hello\" />", false},
    {"ADetailShowingAPreferenceInItsMetadata",
     "const { signature } = getPreferenceValues<Preferences>();\n<Detail markdown=\"# Postcard\" metadata={\n"
     "  <Detail.Metadata><Detail.Metadata.Label title=\"Signed\" text={signature} /></Detail.Metadata>} />",
     false},
    {"PreferencesImportedButNeverAsked",
     "import { Detail, getPreferenceValues } from \"@raycast/api\";\n<Detail markdown=\"# Shortcuts\" />", true},
    {"AnUnusedPreferenceBinding",
     "const { unused } = getPreferenceValues<{ unused: string }>();\n<Detail markdown=\"# Shortcuts\" />", true},
    // Rows or values the source computes.
    {"RowsMappedOverALiteralArray",
     "const departures = [\"07:15\", \"09:40\"];\n<List>{departures.map((time) => (\n"
     "  <List.Item key={time} title=\"Ferry to Bergen\" subtitle={time} />\n))}</List>",
     false},
    {"ARowShownOnACondition",
     "<List><List.Item title=\"A\" />{showAll && <List.Item title=\"B\" />}<List.Item title=\"C\" /></List>", false},
    {"ARowValueFromAVariable", "<List><List.Item title=\"A\" subtitle={label} /></List>", false},
    {"ARowValueFromACall", "<List><List.Item title=\"A\" accessories={[{ date: new Date() }]} /></List>", false},
    {"ARowSpreadFromAnObject", "<List><List.Item title=\"A\" {...rest} /></List>", false},
    {"ADetailValueFromAVariable", "<Detail markdown=\"# A\" navigationTitle={place} />", false},
    {"AFieldDefaultFromAVariable",
     form(R"(<Action.SubmitForm onSubmit={(v) => Clipboard.copy(v.text)} />)",
          R"(<Form.TextField id="text" defaultValue={draft} />)"),
     false},
    {"TwoDetailsChosenWhenItRuns",
     "if (hour < 12) {\n  return <Detail markdown=\"# Morning\" />;\n}\nreturn <Detail markdown=\"# Evening\" />;",
     false},
    {"RowsWithTheAPIsConstantsAndLiteralObjects",
     "<List>\n  <List.Section title=\"Norwegian\">\n    <List.Item key=\"takk\" title=\"Takk\" "
     "icon={Icon.SpeechBubble}\n"
     "      accessories={[{ tag: { value: \"polite\", color: Color.Green } }, { text: `2 words`, icon: "
     "Image.Mask.Circle }]}"
     " />\n    {/* more to come */}\n    <List.Item title=\"Hei\" subtitle={\"Hello\"} keywords={[\"hi\", 'hey']} />\n"
     "  </List.Section>\n</List>",
     true},
    {"ADetailWithLiteralMetadata",
     "<Detail markdown=\"# Ferry\" metadata={\n  <Detail.Metadata>\n"
     "    <Detail.Metadata.Label title=\"Port\" text={{ value: \"Bergen\", color: Color.Blue }} />\n"
     "    <Detail.Metadata.Separator />\n  </Detail.Metadata>\n} />",
     true},
};

// Holds no state of its own; a row reaches the test body through GetParam, and each row runs and
// fails as a separate test.
class RaycastTranslationFidelityTest : public ::testing::TestWithParam<FidelityCase> {};

// For forms, the rows draw the line at a submit that copies the text field unchanged or has no
// handler. The copy may be inline, in a named function or in an arrow bound to a name, and a
// showHUD after it is accepted. Converting the value, as in Number(v.text) * 1000, sending it with
// fetch or taking the handler from props makes the expected answer false.
TEST_P(RaycastTranslationFidelityTest, KeepsOnlyWhatDoesAllTheSourceDoes) {
    const auto& testCase = GetParam();
    // The translator gets the path and the source but not the analysis, so the provider actions of
    // a row can sway the fidelity answer without altering the translation it judges.
    const auto translation = RaycastGenericTranslator().translation("src/a.tsx", testCase.source);
    // This has to be a fatal assertion, because the next statement dereferences the optional,
    // which is undefined behaviour when it is empty.
    ASSERT_TRUE(translation.has_value()) << "every case translates";
    // Comparing for equality guards both directions: a check that refused everything would fail on
    // PlainRows, and one that accepted everything would fail on RowsInState.
    EXPECT_EQ(RaycastTranslationFidelity().keepsEverything(testCase.source, testCase.analysis, *translation),
              testCase.keepsEverything);
}

// The table must be declared above this point. The lambda replaces GoogleTest's numeric suffix
// with the row's name, so a single row can be picked by a filter ending in /PlainRows.
INSTANTIATE_TEST_SUITE_P(Sources, RaycastTranslationFidelityTest, ::testing::ValuesIn(fidelityCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrovane
