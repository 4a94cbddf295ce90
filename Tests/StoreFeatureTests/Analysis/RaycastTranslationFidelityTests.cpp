#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"
#include "StoreFeature/Analysis/RaycastTranslationFidelity.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

struct FidelityCase {
    const char* name;
    std::string source;
    bool keepsEverything;
    StoreExtensionCommandAnalysis analysis{};
};

std::string form(const std::string& submit, const std::string& fields = R"(<Form.TextField id="text" />)") {
    return "<Form actions={<ActionPanel>" + submit + "</ActionPanel>}>" + fields + "</Form>";
}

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
};

class RaycastTranslationFidelityTest : public ::testing::TestWithParam<FidelityCase> {};

TEST_P(RaycastTranslationFidelityTest, KeepsOnlyWhatDoesAllTheSourceDoes) {
    const auto& testCase = GetParam();
    const auto translation = RaycastGenericTranslator().translation("src/a.tsx", testCase.source);
    ASSERT_TRUE(translation.has_value()) << "every case translates";
    EXPECT_EQ(RaycastTranslationFidelity().keepsEverything(testCase.source, testCase.analysis, *translation),
              testCase.keepsEverything);
}

INSTANTIATE_TEST_SUITE_P(Sources, RaycastTranslationFidelityTest, ::testing::ValuesIn(fidelityCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrovane
