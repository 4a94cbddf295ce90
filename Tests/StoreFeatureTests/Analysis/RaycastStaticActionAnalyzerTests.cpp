/*
 * Checks how a command's source is reduced to at most one static action that can run natively.
 * Each case builds a manifest from a mode and argument names, passes it with the source and
 * preference names to the analyzer, and compares the complete action. An action carries either
 * fixed text in its target or the name of the argument or preference that supplies the text at run
 * time. Nullopt means that the source offers no such action.
 */
#include "StoreFeature/Analysis/RaycastStaticActionAnalyzer.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Strings = std::vector<std::string>;

RaycastCommandManifest commandWithArguments(std::string mode, const Strings& argumentNames = {}) {
    RaycastCommandManifest manifest;
    manifest.name = "run";
    manifest.mode = std::move(mode);
    // With no names the optional list stays unset, so the manifest reads like one that declares no
    // arguments rather than one with an empty list.
    if (!argumentNames.empty()) {
        // Creates the list before the loop writes through it; dereferencing an unset optional is
        // undefined.
        manifest.arguments.emplace();
        for (const auto& name : argumentNames) {
            RaycastArgumentManifest argument;
            argument.name = name;
            manifest.arguments->push_back(argument);
        }
    }
    return manifest;
}

// Argument and preference names stay unset unless given. Cases that take their text from either
// one pass an empty target, since the value is known only when the command runs.
StoreExtensionStaticAction action(std::string kind, std::string target, std::string summary,
                                  std::optional<std::string> argumentName = std::nullopt,
                                  std::optional<std::string> preferenceName = std::nullopt) {
    return {.kind = std::move(kind),
            .target = std::move(target),
            .summary = std::move(summary),
            .argumentName = std::move(argumentName),
            .preferenceName = std::move(preferenceName)};
}

// The last three fields have defaults because most cases are no-view commands without declared
// names. Initialisation goes by position, so a case that sets preferenceNames must also spell out
// the mode and an empty argument list, as CopyPreference does.
struct StaticActionCase {
    const char* name;
    std::string source;
    std::optional<StoreExtensionStaticAction> expected;
    std::string mode = "no-view";
    Strings argumentNames{};
    Strings preferenceNames{};
};

// Order and completeness both matter here. A copy comes before a HUD message in the same source,
// but a copy whose text option is on a later line is passed over and the message is used. The word
// fetch( rules a source out even inside a comment. Web addresses become open-url, while paths
// starting with ~ or / become open-target. Storage and random choices put JSON in the target and
// are compared as text, so key order and spacing count. A random choice lists a copy entry only
// when the source copies the pick.
const std::vector<StaticActionCase> staticActionCases = {
    {"ViewCommandHasNone", "Clipboard.copy('x')", std::nullopt, "view"},
    {"UnsupportedMarkerInComment", "// fetch(url) some day\nClipboard.copy('x')", std::nullopt},
    {"OpenWebAddress", "open('https://example.com')",
     action("open-url", "https://example.com", "Open https://example.com")},
    {"OpenHomePath", "open('~/Downloads')", action("open-target", "~/Downloads", "Open ~/Downloads")},
    {"OpenAbsolutePath", "open('/Applications')", action("open-target", "/Applications", "Open /Applications")},
    {"OpenArgument",
     "open(props.arguments.url)",
     action("open-url", "", "Open URL from url", "url"),
     "no-view",
     {"url"}},
    {"OpenAsMethodOnly", "shell.open('x')", std::nullopt},
    {"CopyBoundConstant", "const text = 'Hello'; Clipboard.copy(text)",
     action("copy-text", "Hello", "Copy static text to the clipboard")},
    {"CopyOption", "Clipboard.copy({ text: 'x' })", action("copy-text", "x", "Copy static text to the clipboard")},
    {"CopyOptionOverLinesFallsThrough", "Clipboard.copy({\n  text: 'x'\n});\nshowHUD('Done')",
     action("show-message", "Done", "Done")},
    {"CopyLiteralBeforeHUD", "Clipboard.copy('x'); showHUD('Copied')",
     action("copy-text", "x", "Copy static text to the clipboard")},
    {"CopyArgumentBeforeHUDLiteral",
     "Clipboard.copy(props.arguments.text); showHUD('Copied')",
     action("copy-text", "", "Copy text to the clipboard", "text"),
     "no-view",
     {"text"}},
    {"CopyPreference",
     "const p = getPreferenceValues();\nClipboard.copy(p.snippet)",
     action("copy-text", "", "Copy snippet to the clipboard", std::nullopt, "snippet"),
     "no-view",
     {},
     {"snippet"}},
    {"PasteLiteralIsNotTrimmed", "Clipboard.paste(' hi ')", action("paste-text", " hi ", "Paste static text")},
    {"HUDLiteral", "await showHUD('Done')", action("show-message", "Done", "Done")},
    {"ToastTitleAndMessage", "showToast({ title: 'Saved', message: 'All good' })",
     action("show-message", "Saved: All good", "Saved: All good")},
    {"ShowInFileManager", "showInFinder('/tmp/a')",
     action("show-in-finder", "/tmp/a", "Show /tmp/a in the file manager")},
    {"TrashArgument",
     "trash(props.arguments.file)",
     action("trash-item", "", "Move file to Trash", "file"),
     "no-view",
     {"file"}},
    {"OnlyACallIntoAnotherFile", "import { run } from './run';\nrun();", std::nullopt},
    {"LocalStorageSet", "await LocalStorage.setItem('theme', 'dark')",
     action("local-storage-set", R"({"key":"theme","value":"dark"})", "Save theme in native LocalStorage")},
    {"LocalStorageNeedsNoOtherMarker", "await LocalStorage.setItem('theme', 'dark'); await fetch(url)", std::nullopt},
    {"LocalStorageComputedValueStopsTheSteps", "LocalStorage.setItem('count', String(n)); LocalStorage.clear()",
     std::nullopt},
    {"LocalStorageOneArgumentSetSkipped", "LocalStorage.setItem('x');\nLocalStorage.removeItem('x')",
     action("local-storage-remove", R"({"key":"x"})", "Remove x from native LocalStorage")},
    {"LocalStorageClear", "LocalStorage.clear()", action("local-storage-clear", "", "Clear native LocalStorage")},
    {"LocalStorageReadCopied", "const note = await LocalStorage.getItem<string>('note'); await Clipboard.copy(note);",
     action("local-storage-copy-text", R"({"key":"note"})", "Copy native LocalStorage note")},
    {"LocalStorageReadThroughConstantKey", "const KEY = 'k'; const v = await LocalStorage.getItem(KEY);\nopen(v)",
     action("local-storage-open", R"({"key":"k"})", "Open native LocalStorage k")},
    {"LocalStorageReadShownAsToastTitleOnLaterLine",
     "const value = await LocalStorage.getItem('v');\nshowToast({\n  title: value })",
     action("local-storage-show-message", R"({"key":"v"})", "Show native LocalStorage v")},
    {"RandomChoiceCopied",
     "const quotes = ['a', 'b'];\nconst pick = quotes[Math.floor(Math.random() * quotes.length)];\n"
     "await Clipboard.copy(pick);",
     action(
         "random-choice",
         R"({"actionMessages":{"copy":"Copied to clipboard"},"preferenceActions":{"copy":"copy-text","none":"show-message"},"values":["a","b"]})",
         "Choose a random static value")},
    {"RandomChoiceNeedsTheSameList",
     "const quotes = ['a', 'b'];\nconst pick = other[Math.floor(Math.random() * quotes.length)];\nshowHUD(pick)",
     std::nullopt},
    {"RandomChoicePreferenceIsTheFirstNameMentioned",
     "const quotes = ['a'];\nconst pick = quotes[Math.floor(Math.random() * quotes.length)];\n// mode decides",
     action("random-choice", R"({"actionMessages":{},"preferenceActions":{"none":"show-message"},"values":["a"]})",
            "Choose a random static value", std::nullopt, "mode"),
     "no-view",
     {},
     {"action", "mode"}},
};

// Gives each row of the table its own test, so one failing source does not hide the others and can
// be run by name.
class RaycastStaticActionAnalyzerTests : public testing::TestWithParam<StaticActionCase> {};

TEST_P(RaycastStaticActionAnalyzerTests, FindsTheCommandsOneAction) {
    const auto& testCase = GetParam();
    const RaycastStaticActionAnalyzer analyzer{RaycastJavaScriptSourceParser{}};
    // Argument names reach the analyzer inside the manifest, whereas preference names go in as a
    // separate list. A name missing from these lists is not declared for the command.
    EXPECT_EQ(analyzer.staticAction(commandWithArguments(testCase.mode, testCase.argumentNames), testCase.source,
                                    testCase.preferenceNames),
              testCase.expected);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastStaticActionAnalyzerTests, testing::ValuesIn(staticActionCases),
                         [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace kestrovane
