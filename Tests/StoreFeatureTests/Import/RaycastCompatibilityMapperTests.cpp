/*
 * Checks how the mapper gives each imported command a runtime, and how a compatibility report and
 * a readable port report are made from the result. The mapper reads sources through a function,
 * here backed by a map, so no test touches the disk for them. Control runs one way: `commands()`
 * fills in the runtimes, `report()` sums them up, and `nativePortReport()` writes the text from an
 * extension that holds both. Tests of the later steps either map the commands first or build the
 * runtimes by hand.
 */
#include "ImportGolden.hpp"
#include "ImportRecordFixture.hpp"
#include "StoreFeature/ExtensionRuntimeCoverage.hpp"
#include "StoreFeature/Import/RaycastCompatibilityMapper.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Its rows are literals and it keeps no state, so it can be translated into native list items
// without running any JavaScript.
constexpr const char* staticList = R"(import { List } from "@raycast/api";
export default function Command() {
  return (<List><List.Item title="One" /><List.Item title="Two" /></List>);
})";

// The same rows, kept in state the translation would leave out.
constexpr const char* statefulList = R"(import { List } from "@raycast/api";
import { useState } from "react";
export default function Command() {
  const [selected, setSelected] = useState<string>();
  return (<List onSelectionChange={setSelected}><List.Item title="One" /><List.Item title="Two" /></List>);
})";

// The reader answers nothing for a path that is not in the map, which stands for a source that
// cannot be read. The lambda holds its own copy of the map, so the mapper may outlive the
// argument. Paths must match exactly: "list.tsx" does not find "src/list.tsx".
RaycastCompatibilityMapper mapperReading(std::map<std::string, std::string> sources) {
    return RaycastCompatibilityMapper([sources](const std::string& path) -> std::optional<std::string> {
        const auto found = sources.find(path);
        return found == sources.end() ? std::nullopt : std::optional(found->second);
    });
}

// Mode and title are fixed, so a test that depends on them sets them afterwards.
StoreExtensionCommand storeCommand(std::string name, StoreExtensionCommandAnalysis analysis) {
    return {.name = std::move(name), .title = "T", .mode = "view", .analysis = std::move(analysis)};
}

// The summary doubles as the expected summary of the runtime, which is how the tests tell a static
// action from other sources.
const StoreExtensionStaticAction copyText{.kind = "copy-text", .target = "x", .summary = "Copies x."};

} // namespace

// The order of claims is coverage, compiled bundle, static action, translated list. The first four
// rows all carry the static action, so the rows where another summary is expected prove that an
// earlier source wins over it.
TEST(RaycastCompatibilityMapper, FirstSourceThatClaimsACommandGivesItsRuntime) {
    const ExtensionRuntimeCoverage coverage{.id = "acme-native",
                                            .name = "Acme Native",
                                            .supportedCommandIDs = {"covered"},
                                            .runtimeSummary = "Acme runs it."};
    const auto mapper = mapperReading({{"list.tsx", staticList}, {"stateful.tsx", statefulList}});
    // "compiled" and "compiled list" differ only in their source. Both get the same runtime id,
    // but the list that can be translated faithfully is served as native items, while the stateful
    // one goes to the JavaScript host. "oauth" and "hooks" use the same readable list as
    // "translated", so only the adapter or the blocker can be what denies them a runtime.
    const struct Case {
        const char* name;
        StoreExtensionCommandAnalysis analysis;
        const char* runtimeID; // nullptr: no runtime
        const char* summary;
    } cases[] = {
        {"covered", {.entrypoint = "list.tsx", .staticAction = copyText}, "acme-native", "Acme runs it."},
        {"compiled",
         {.entrypoint = "stateful.tsx", .staticAction = copyText},
         "raycast-import-native",
         "Compiled extension command can run through Kestrovane's generic JavaScript host."},
        {"compiled list",
         {.entrypoint = "list.tsx", .staticAction = copyText},
         "raycast-import-native",
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"static", {.entrypoint = "list.tsx", .staticAction = copyText}, "raycast-static-action", "Copies x."},
        {"translated",
         {.entrypoint = "list.tsx"},
         "raycast-import-native",
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"oauth", {.entrypoint = "list.tsx", .requiredAdapters = {"OAuth/authentication"}}, nullptr, ""},
        {"hooks",
         {.entrypoint = "list.tsx",
          .blockers = {"Uses Raycast/React async hooks; data loading needs a native model adapter."}},
         nullptr,
         ""},
        {"unreadable", {.entrypoint = "missing.tsx"}, nullptr, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // "covered" is also named as compiled, which shows that coverage comes before a bundle.
        const auto mapped = mapper.commands({storeCommand(testCase.name, testCase.analysis)}, coverage,
                                            {"compiled", "compiled list", "covered"});
        ASSERT_EQ(mapped.size(), 1U);
        // A command that no source claims has no runtime at all, so there is nothing further to
        // compare.
        if (!testCase.runtimeID) {
            EXPECT_EQ(mapped[0].nativeRuntime, std::nullopt);
            continue;
        }
        ASSERT_TRUE(mapped[0].nativeRuntime);
        EXPECT_EQ(mapped[0].nativeRuntime->runtimeID, testCase.runtimeID);
        EXPECT_EQ(mapped[0].nativeRuntime->status, "native-runtime-available");
        EXPECT_EQ(mapped[0].nativeRuntime->summary, testCase.summary);
    }
    // This command arrives with a runtime, and its source cannot be read. With no new claim the
    // earlier runtime stays; mapping again must not wipe it.
    auto kept = storeCommand("kept", {.entrypoint = "missing.tsx"});
    kept.nativeRuntime = ExtensionRuntimeDescriptor{.runtimeID = "earlier"};
    EXPECT_EQ(mapper.commands({kept}, std::nullopt, {})[0].nativeRuntime, kept.nativeRuntime);
}

// A command that is known not to run still gets a runtime, whose status is
// "native-runtime-blocked" and whose summary is the reason. Code that asks whether a command can
// run must therefore look at the status, not just at whether a runtime is there.
TEST(RaycastCompatibilityMapper, CommandsTheHostCannotRunGetARuntimeThatSaysWhy) {
    const auto mapper = mapperReading({{"list.tsx", staticList}, {"stateful.tsx", statefulList}});
    // Keyed by command name; the text becomes the summary word for word when nothing else can
    // serve the command.
    const std::map<std::string, std::string> buildBlocks = {
        {"uses-script", "It uses runAppleScript, which needs macOS."},
        {"list", "It uses useSQL, which Kestrovane does not provide."},
        {"broken", "esbuild could not bundle src/broken.tsx: Expected \";\" but found \")\"."},
        {"static", "esbuild could not bundle src/static.ts: Unexpected end of file."},
    };
    // "menu" is blocked by its mode although its bundle was built. "gone" has no entry point, and
    // the file named in its reason is derived from the command name.
    const struct Case {
        const char* name;
        const char* mode;
        StoreExtensionCommandAnalysis analysis;
        const char* status;
        const char* summary;
    } cases[] = {
        {"menu",
         "menu-bar",
         {.entrypoint = "stateful.tsx"},
         "native-runtime-blocked",
         "Menu-bar commands need a menu bar, which Kestrovane does not have."},
        {"gone",
         "view",
         {},
         "native-runtime-blocked",
         "Its source file src/gone.tsx, .ts, .jsx or .js is missing from the extension."},
        {"uses-script",
         "no-view",
         {.entrypoint = "stateful.tsx"},
         "native-runtime-blocked",
         "It uses runAppleScript, which needs macOS."},
        {"broken",
         "view",
         {.entrypoint = "broken.tsx"},
         "native-runtime-blocked",
         "esbuild could not bundle src/broken.tsx: Expected \";\" but found \")\"."},
        // Where a faithful translation or a static action serves the command, its bundle is never run.
        {"list",
         "view",
         {.entrypoint = "list.tsx"},
         "native-runtime-available",
         "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
        {"static",
         "no-view",
         {.entrypoint = "stateful.tsx", .staticAction = copyText},
         "native-runtime-available",
         "Copies x."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto command = storeCommand(testCase.name, testCase.analysis);
        command.mode = testCase.mode;
        // "uses-script" is both built and blocked, and the block wins. "list" is too, but its
        // source can be translated, so the block does not matter.
        const auto mapped = mapper.commands({command}, std::nullopt, {"menu", "uses-script", "list"}, buildBlocks);
        ASSERT_TRUE(mapped[0].nativeRuntime);
        EXPECT_EQ(mapped[0].nativeRuntime->status, testCase.status);
        EXPECT_EQ(mapped[0].nativeRuntime->summary, testCase.summary);
    }
}

// The menu command shares its readable source with the list and both count as built, so only its
// mode sets it apart.
TEST(RaycastCompatibilityMapper, TheReportCountsOnlyCommandsThatRunAndNamesTheOthers) {
    const auto mapper = mapperReading({{"list.tsx", staticList}});
    auto menu = storeCommand("menu", {.entrypoint = "list.tsx", .nativeSurface = "MenuBarExtra"});
    menu.mode = "menu-bar";
    menu.title = "Next Countdown";
    auto list = storeCommand("list", {.entrypoint = "list.tsx", .nativeSurface = "Qt Quick list"});
    list.title = "Holidays";
    // Both commands get a runtime here, but one is blocked. The report has to count one command,
    // not two.
    const auto some = mapper.commands({menu, list}, std::nullopt, {"menu", "list"});
    const auto report = RaycastCompatibilityMapper::report(some, std::nullopt);
    EXPECT_EQ(report.status, "native-runtime-available");
    EXPECT_EQ(report.summary, "Kestrovane can run 1 imported command(s) through generic native capabilities. 1 "
                              "command(s) cannot run here: Next Countdown.");
    // Only the command that runs is listed. The other one appears in the summary and the blockers
    // under its title, with the reason added.
    EXPECT_EQ(report.nativeRuntimeCommandIDs, (std::vector<std::string>{"list"}));
    EXPECT_EQ(report.blockers, (std::vector<std::string>{"Next Countdown cannot run here: Menu-bar commands need a "
                                                         "menu bar, which Kestrovane does not have."}));

    // With nothing but a blocked command, the status falls back to "native-port-required" and no
    // runtime is named: the blocked runtime must not pass for coverage.
    const auto none = RaycastCompatibilityMapper::report(mapper.commands({menu}, std::nullopt, {"menu"}), std::nullopt);
    EXPECT_EQ(none.status, "native-port-required");
    EXPECT_EQ(none.nativeRuntimeName, std::nullopt);

    // The commands and the report come from the same mapping, as the text draws on both.
    StoreInstalledExtension extension{.title = "Countdowns", .commands = some, .compatibility = report};
    const auto text = RaycastCompatibilityMapper::nativePortReport(extension);
    // The section comes directly before the dependencies and shows the title with the command name
    // in backquotes. Matching the next heading too proves that no second command is listed.
    EXPECT_NE(text.find("## Commands That Cannot Run Here\n\n- Next Countdown (`menu`): Menu-bar commands need a menu "
                        "bar, which Kestrovane does not have.\n\n## Dependencies"),
              std::string::npos)
        << text;
    // The table gives the runtime's name and status for the command that runs.
    EXPECT_NE(
        text.find("| Holidays | view | Qt Quick list | Generic Raycast Native Runtime (native-runtime-available) |"),
        std::string::npos)
        << text;
}

// The rows go from the strongest evidence to the weakest: coverage, then runtimes, then missing
// entry points, then adapters, and last a command that lacks nothing.
TEST(RaycastCompatibilityMapper, ReportRowsFollowCoverageRuntimesEntryPointsThenAdapters) {
    // Sets the runtime by hand, so the report can be tested with ids and names that the mapper
    // itself would not give.
    const auto withRuntime = [](std::string name, std::string id, std::string runtimeName, bool entrypoint = true) {
        auto mapped = storeCommand(std::move(name), {});
        if (entrypoint) {
            mapped.analysis.entrypoint = "src.tsx";
        }
        mapped.nativeRuntime = ExtensionRuntimeDescriptor{
            .runtimeID = std::move(id), .runtimeName = std::move(runtimeName), .status = "native-runtime-available"};
        return mapped;
    };
    // A command without a runtime. Leaving out the entry point makes it count as one whose source
    // is missing.
    const auto plain = [](std::string name, bool entrypoint, std::vector<std::string> adapters = {}) {
        auto mapped = storeCommand(std::move(name), {.nativeSurface = "List", .requiredAdapters = std::move(adapters)});
        if (entrypoint) {
            mapped.analysis.entrypoint = "src.tsx";
        }
        return mapped;
    };
    // The ids are out of order on purpose: those of a coverage are reported as given, "z" before
    // "a", while those gathered from commands are sorted, so "b" and "a" become "a", "b".
    const ExtensionRuntimeCoverage coverage{
        .id = "cov", .name = "Cov", .supportedCommandIDs = {"z", "a"}, .summary = "Covered."};
    using Ids = std::optional<std::vector<std::string>>;
    // In "coverage" both commands lack an entry point, so the sentence about 2 missing ones
    // follows the coverage's own summary. In "one shared runtime" the third command lacks one as
    // well, but the summary speaks only of the 2 that run. Id and name are judged apart: two
    // commands with the id "js" but different names keep the id and get the mixed name. "source
    // incomplete" also needs an adapter, yet the missing source is reported first.
    const struct Case {
        const char* name;
        std::vector<StoreExtensionCommand> commands;
        std::optional<ExtensionRuntimeCoverage> coverage;
        const char* status;
        const char* summary;
        std::optional<std::string> runtimeID;
        std::optional<std::string> runtimeName;
        Ids commandIDs;
    } cases[] = {
        {"coverage",
         {plain("a", false), plain("b", false)},
         coverage,
         "native-runtime-available",
         "Covered. 2 Raycast command entry point(s) are missing from the imported source.",
         "cov",
         "Cov",
         Ids{{"z", "a"}}},
        {"one shared runtime",
         {withRuntime("b", "js", "JS"), withRuntime("a", "js", "JS"), plain("c", false)},
         std::nullopt,
         "native-runtime-available",
         "Kestrovane can run 2 imported command(s) through generic native capabilities.",
         "js",
         "JS",
         Ids{{"a", "b"}}},
        {"mixed",
         {withRuntime("b", "js", "JS"), withRuntime("a", "static", "Static")},
         std::nullopt,
         "native-runtime-available",
         "Kestrovane can run 2 imported command(s) through generic native capabilities.",
         std::nullopt,
         "Mixed Native Runtime Coverage",
         Ids{{"a", "b"}}},
        {"one id, two names",
         {withRuntime("b", "js", "JS"), withRuntime("a", "js", "Other")},
         std::nullopt,
         "native-runtime-available",
         "Kestrovane can run 2 imported command(s) through generic native capabilities.",
         "js",
         "Mixed Native Runtime Coverage",
         Ids{{"a", "b"}}},
        {"source incomplete",
         {plain("a", false, {"HTTP"})},
         std::nullopt,
         "source-incomplete",
         "Imported manifest, but 1 command entry point(s) are missing.",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"adapters",
         {plain("a", true, {"HTTP"})},
         std::nullopt,
         "native-port-required",
         "Imported manifest and source. Generic native capability adapters are required before this can run.",
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"ready",
         {plain("a", true)},
         std::nullopt,
         "manifest-ready",
         "Imported manifest and command sources. A native Kestrovane runtime can be generated next.",
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto report = RaycastCompatibilityMapper::report(testCase.commands, testCase.coverage);
        EXPECT_EQ(report.status, testCase.status);
        EXPECT_EQ(report.summary, testCase.summary);
        EXPECT_EQ(report.nativeRuntimeID, testCase.runtimeID);
        EXPECT_EQ(report.nativeRuntimeName, testCase.runtimeName);
        EXPECT_EQ(report.nativeRuntimeCommandIDs, testCase.commandIDs);
    }
    // Adapters b, a, b from one command and a from the other come out as a, b: merged over the
    // commands, sorted and without repeats. Blockers are sorted in the same way, and the surface
    // "List" that both commands share is named once.
    auto gathered = plain("a", true, {"b", "a", "b"});
    gathered.analysis.blockers = {"y", "x"};
    const auto report = RaycastCompatibilityMapper::report({gathered, plain("b", true, {"a"})}, std::nullopt);
    EXPECT_EQ(report.requiredAdapters, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(report.blockers, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(report.nativeUISurfaces, (std::vector<std::string>{"List"}));
}

// Compares the whole text with stored files, so a change in wording or layout shows up here even
// where the other tests look only at fragments.
TEST(RaycastCompatibilityMapper, NativePortReportOfThreeCommandsReadsAsTheGoldenFile) {
    auto extension = threeCommandImport();
    // Repeats "HTTP client", which the first command needs too, so the list of adapters has a
    // duplicate to merge.
    extension.commands[2].analysis.requiredAdapters = {"Clipboard", "HTTP client"};
    // No source can be read, so no command can be translated. The first counts as compiled through
    // its name, the second has its static action, and the third has no entry point.
    extension.commands = mapperReading({}).commands(extension.commands, std::nullopt, {extension.commands[0].name});
    // Must follow the mapping, since the report is made from the runtimes set there.
    extension.compatibility = RaycastCompatibilityMapper::report(extension.commands, std::nullopt);
    expectMatchesGolden(RaycastCompatibilityMapper::nativePortReport(extension), "native-port-report.golden.md");

    // Drops the command with the awkward texts and the dependencies, to cover the text written for
    // an empty list.
    extension.commands.pop_back();
    extension.dependencies.clear();
    // Made from no commands at all, while the extension still holds two, so the text is written
    // with a report that names no runtime.
    extension.compatibility = RaycastCompatibilityMapper::report({}, std::nullopt);
    expectMatchesGolden(RaycastCompatibilityMapper::nativePortReport(extension),
                        "native-port-report-no-runtime.golden.md");
}
