/*
 * Feeds command sources to the analyzer as text and checks how it classifies them: the native
 * surface, the components and actions found, the adapters needed and the blockers that remain. A
 * table covers the classification, with the mode, the entry source and an optional local module as
 * input. Separate tests cover a missing entry point, the confirmation attached to a static action,
 * and an analysis that runs out of time. A static action is one the analyzer can read straight
 * from the entry source, and several cases show which adapters and blockers it removes.
 */
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Strings = std::vector<std::string>;

// The blockers are compared as whole strings, so these must match the analyzer's wording exactly.
constexpr const char* apiBlocker = "Uses @raycast/api; native Qt Quick/Qt surface must replace the Raycast React API.";
constexpr const char* hooksBlocker = "Uses Raycast/React async hooks; data loading needs a native model adapter.";
constexpr const char* pushBlocker = "Uses Raycast navigation pushes outside static Detail targets; Kestrovane needs "
                                    "a native navigation/detail equivalent.";
constexpr const char* argumentsBlocker =
    "Uses Raycast command arguments; Kestrovane needs native argument collection before execution.";
constexpr const char* historyBlocker =
    "Reads Raycast clipboard history; Kestrovane needs native clipboard history capture.";
constexpr const char* preferencesBlocker =
    "Reads Raycast preferences; imported preferences must be stored in Kestrovane.";

RaycastCommandManifest commandInMode(std::string mode, bool withArgument = false) {
    RaycastCommandManifest manifest;
    // The name matters in the missing-entry test, where the expected blocker spells out src/open.
    manifest.name = "open";
    manifest.mode = std::move(mode);
    if (withArgument) {
        RaycastArgumentManifest argument;
        argument.name = "query";
        manifest.arguments = std::vector{argument};
    }
    return manifest;
}

// One row of the table. The expectations default to empty, and an empty one is still checked: a
// row without blockers asserts that there are none. Designated initializers must follow the order
// of the fields, so a new field has to be placed with the rows in mind.
struct SourceAnalysisCase {
    const char* name;
    std::string mode;
    std::string entry;
    std::string localModule{}; // appended to the combined source only
    bool withArgument = false;
    std::string surface{};
    Strings components{};
    Strings actions{};
    Strings adapters{};
    Strings blockers{};
    std::optional<std::string> staticKind{};
};

const std::vector<SourceAnalysisCase> sourceAnalysisCases = {
    {.name = "FormOnlyInComment",
     .mode = "view",
     .entry = "// a Form would be nicer\nexport default function C() { return null }",
     .surface = "Qt Quick form",
     .components = {"Form"}},
    {.name = "MenuBarWhateverTheSource",
     .mode = "menu-bar",
     .entry = "<List />",
     .surface = "MenuBarExtra",
     .components = {"List"}},
    {.name = "HeadlessRevealKeepsNoFileManagerAdapter",
     .mode = "no-view",
     .entry = "import { showInFinder } from '@raycast/api';\nshowInFinder('/tmp/a')",
     .surface = "Headless command",
     .actions = {"showInFinder"},
     .staticKind = "show-in-finder"},
    {.name = "ViewRevealKeepsFileManagerAdapter",
     .mode = "view",
     .entry = "showInFinder('/tmp/a')",
     .surface = "Qt Quick list",
     .actions = {"showInFinder"},
     .adapters = {"File manager integration"}},
    {.name = "SuppliedEnvironmentOnly",
     .mode = "view",
     .entry = "const a = environment.assetsPath;\nconst s = environment . supportPath;",
     .surface = "Qt Quick list"},
    {.name = "OtherEnvironmentKeepsAdapter",
     .mode = "view",
     .entry = "environment.assetsPath; environment.commandName",
     .surface = "Qt Quick list",
     .adapters = {"Raycast environment"}},
    {.name = "HooksInLocalModuleDespiteStaticAction",
     .mode = "no-view",
     .entry = "showHUD('Done')",
     .localModule = "import { useCachedPromise } from '@raycast/utils'",
     .surface = "Headless command",
     .actions = {"showHUD"},
     .blockers = {hooksBlocker},
     .staticKind = "show-message"},
    {.name = "ArgumentReadByStaticAction",
     .mode = "no-view",
     .entry = "Clipboard.copy(props.arguments.query)",
     .withArgument = true,
     .surface = "Headless command",
     .actions = {"Clipboard"},
     .staticKind = "copy-text"},
    {.name = "ArgumentWithoutStaticAction",
     .mode = "view",
     .entry = "import { List } from '@raycast/api'; <List />",
     .withArgument = true,
     .surface = "Qt Quick list",
     .components = {"List"},
     .blockers = {apiBlocker, argumentsBlocker}},
    {.name = "PushToStaticDetail",
     .mode = "view",
     .entry = "<Action.Push target={<Detail markdown='# Title' />} />",
     .surface = "Qt Quick detail",
     .components = {"Detail"},
     .actions = {"Action.Push"}},
    {.name = "PushToBoundMarkdownDetail",
     .mode = "view",
     .entry = "const md = '# Hi'\n<Action.Push target={<Detail markdown={md} />} />",
     .surface = "Qt Quick detail",
     .components = {"Detail"},
     .actions = {"Action.Push"}},
    {.name = "PushToForm",
     .mode = "view",
     .entry = "<Action.Push target={<Form></Form>} />",
     .surface = "Qt Quick form",
     .components = {"Form"},
     .actions = {"Action.Push"},
     .blockers = {pushBlocker}},
    {.name = "ClipboardHistory",
     .mode = "view",
     .entry = "await Clipboard.readText({ offset: 1 })",
     .surface = "Qt Quick list",
     .actions = {"Clipboard"},
     .blockers = {historyBlocker}},
    {.name = "ClipboardReadWithoutOffset",
     .mode = "view",
     .entry = "await Clipboard.readText()",
     .surface = "Qt Quick list",
     .actions = {"Clipboard"}},
    {.name = "ActionsInCharacterOrder",
     .mode = "view",
     .entry = "<ActionPanel><Action.CopyToClipboard /></ActionPanel> confirmAlert Clipboard getPreferenceValues",
     .surface = "Qt Quick list",
     .actions = {"Action.CopyToClipboard", "ActionPanel", "Clipboard", "confirmAlert"},
     .blockers = {preferencesBlocker}},
    {.name = "AuthenticationWithoutStaticAction",
     .mode = "view",
     .entry = "withAccessToken(provider)(Command); fetch(url)",
     .surface = "Qt Quick list",
     .adapters = {"HTTP client", "OAuth/authentication"},
     .blockers = {"Requires Raycast OAuth authentication; Kestrovane must show a native sign-in flow or use "
                  "imported credentials before running the command."}},
};

class RaycastCommandSourceAnalyzerTests : public testing::TestWithParam<SourceAnalysisCase> {};

TEST_P(RaycastCommandSourceAnalyzerTests, ClassifiesTheCommand) {
    const auto& testCase = GetParam();
    FakeClock clock;
    const RaycastCommandSourceAnalyzer analyzer{clock};
    const RaycastCommandSource source{
        .entryPoint = "src/open.tsx",
        .entrySource = testCase.entry,
        .combinedSource = testCase.localModule.empty() ? testCase.entry : testCase.entry + "\n" + testCase.localModule,
        .packagePreferences = {}};
    const auto analysis = analyzer.analyze(commandInMode(testCase.mode, testCase.withArgument), source);
    EXPECT_EQ(analysis.entrypoint, "src/open.tsx");
    EXPECT_EQ(analysis.nativeSurface, testCase.surface);
    EXPECT_EQ(analysis.providerUIComponents, testCase.components);
    EXPECT_EQ(analysis.providerActions, testCase.actions);
    EXPECT_EQ(analysis.requiredAdapters, testCase.adapters);
    EXPECT_EQ(analysis.blockers, testCase.blockers);
    // Reduced to the kind so that one comparison covers both a wrong kind and an action where none
    // is expected.
    EXPECT_EQ(analysis.staticAction ? std::optional{analysis.staticAction->kind} : std::nullopt, testCase.staticKind);
}

// The row's name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastCommandSourceAnalyzerTests, testing::ValuesIn(sourceAnalysisCases),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(RaycastCommandSourceAnalyzerTests, MissingEntryGivesOnlyItsBlocker) {
    FakeClock clock;
    const RaycastCommandSourceAnalyzer analyzer{clock};
    for (const auto& [mode, surface] : std::vector<std::pair<std::string, std::string>>{
             {"no-view", "Headless command"}, {"menu-bar", "MenuBarExtra"}, {"view", "Unknown"}}) {
        SCOPED_TRACE(mode);
        const auto analysis =
            analyzer.analyze(commandInMode(mode), RaycastCommandSource{.entrySource = "showHUD('x')"});
        EXPECT_EQ(analysis,
                  (StoreExtensionCommandAnalysis{.nativeSurface = surface,
                                                 .blockers = {"Missing command entry point src/open.ts(x|js|jsx)."}}));
    }
}

TEST(RaycastCommandSourceAnalyzerTests, StaticActionTakesTheEntryFilesConfirmation) {
    FakeClock clock;
    const RaycastCommandSourceAnalyzer analyzer{clock};
    // Two titles are nested here: the outer one is the question, the inner one the label of the
    // button. With no message in the call, the confirmation message stays unset.
    const std::string entry = "if (await confirmAlert({ title: 'Empty?', primaryAction: { title: 'Empty' } })) "
                              "{ await trash('/tmp/old') }";
    const auto analysis = analyzer.analyze(
        commandInMode("no-view"),
        RaycastCommandSource{.entryPoint = "src/open.ts", .entrySource = entry, .combinedSource = entry});
    ASSERT_TRUE(analysis.staticAction);
    EXPECT_EQ(analysis.staticAction->kind, "trash-item");
    EXPECT_EQ(analysis.staticAction->confirmationTitle, "Empty?");
    EXPECT_EQ(analysis.staticAction->confirmationMessage, std::nullopt);
    EXPECT_EQ(analysis.staticAction->confirmationPrimaryActionTitle, "Empty");
}

// A clock that moves on by a fixed step each time it is read, as a slow analysis would see it.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::chrono::milliseconds step) : step_(step) {}
    // Advances before returning, so with a step of 1 s the reads give 1 s, 2 s, 3 s and so on. The
    // method is const in the interface, which is why now_ is mutable.
    [[nodiscard]] MonotonicTime monotonicNow() const override { return now_ += step_; }
    [[nodiscard]] WallTime wallNow() const override { return {}; }

private:
    std::chrono::milliseconds step_;
    mutable MonotonicTime now_{};
};

TEST(RaycastCommandSourceAnalyzerTests, AnalysisPastItsTimeIsCutShortAndSaysSo) {
    SteppingClock clock{std::chrono::milliseconds{1000}};
    // Whichever read the 2 s limit counts from, the third one after it lies 3 s later and is past
    // it, without the test having to wait.
    const RaycastCommandSourceAnalyzer analyzer{clock, std::chrono::seconds{2}};
    const std::string entry = "Clipboard.copy('x')";
    const auto analysis = analyzer.analyze(
        commandInMode("no-view"),
        RaycastCommandSource{.entryPoint = "src/open.ts", .entrySource = entry, .combinedSource = entry});
    // back() on an empty vector is undefined, so the test stops here if there are no blockers.
    ASSERT_FALSE(analysis.blockers.empty());
    EXPECT_EQ(analysis.blockers.back(), RaycastCommandSourceAnalyzer::cutShortBlocker);
    // An analysis cut short reports no static action, although the source is a plain copy call.
    EXPECT_EQ(analysis.staticAction, std::nullopt);
}

} // namespace
} // namespace kestrovane
