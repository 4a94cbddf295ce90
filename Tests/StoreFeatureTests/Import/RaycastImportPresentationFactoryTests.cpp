/*
 * Checks what the launcher shows about an import: the documents for its start, result and failure,
 * the line for one command, and the command that starts it. Whole documents are flattened to text
 * and compared with golden files, so a change of wording shows up as a difference in those files.
 * Limits and single lines are tested separately on small records derived from one shared
 * three-command import. Times and the home folder are fixed wherever golden text is compared.
 */
#include "ImportGolden.hpp"
#include "ImportRecordFixture.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportPresentationFactory.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace Factory = kestrovane::RaycastImportPresentationFactory;

namespace {

// Everything a document shows, one field a line, then its text.
std::string dumped(const CommandDetailDocument& document) {
    std::string dump = "id: " + document.id + "\ntitle: " + document.title + "\nsubtitle: " + document.subtitle +
                       "\nsymbol: " + document.systemImage + "\n";
    for (const auto& item : document.metadata) {
        dump += "metadata: " + item.title + " = " + item.value + " (" + std::string(name(item.style)) + ")\n";
    }
    // Checked here so that each document passed through this helper is covered: its two text
    // fields must agree and it must not be marked as loading. The checks are non-fatal, so the
    // dump is still returned and compared.
    EXPECT_EQ(document.contentText, document.text);
    EXPECT_FALSE(document.isLoading);
    return dump + "---\n" + document.text;
}

// Replaces both lists with identical entries, so the number of matching lines in the document
// equals the number of entries shown.
StoreInstalledExtension importWith(std::size_t commands, std::size_t dependencies) {
    auto extension = threeCommandImport();
    extension.commands.assign(commands, StoreExtensionCommand{.name = "c", .title = "C"});
    extension.dependencies.assign(dependencies, "dep");
    return extension;
}

} // namespace

TEST(RaycastImportPresentationFactory, DocumentsReadAsTheGoldenFilesSay) {
    // Keeps the documents the same whichever user runs the test.
    const ScopedEnvironment home("HOME", "/home/user");
    auto imported = threeCommandImport();
    // One preference has only a title and the other a label as well, so the golden file covers
    // both forms.
    imported.preferences = {{.name = "apiToken", .title = "Preferences", .required = true},
                            {.name = "team", .title = "Team", .label = "Team name"}};
    imported.compatibility = {.status = "native-port-required",
                              .summary = "Two commands need a native port.",
                              .blockers = {"Uses a WebView"}};
    imported.commands[0].nativeRuntime = ExtensionRuntimeDescriptor{.runtimeName = "Acme Native"};
    // The spaces and the line break around the input are deliberate: they show how the document
    // treats text as it was typed.
    expectMatchesGolden(dumped(Factory::importingDetail("  acme/tools \n")), "importing-document.golden.md");
    expectMatchesGolden(dumped(Factory::importResultDetail(imported)), "result-document.golden.md");
    // A fixed time, with 250 ms on top of whole seconds, keeps the document reproducible and shows
    // what becomes of the fraction.
    expectMatchesGolden(
        dumped(Factory::importFailureDetail(" acme/tools", RaycastImportError::missingPackageJSON("/tmp/acme"),
                                            WallTime(std::chrono::milliseconds(1'700'000'000'250)))),
        "failure-document.golden.md");
    auto bare = importWith(0, 0);
    bare.importedAt = WallTime(std::chrono::seconds(1'700'000'000));
    expectMatchesGolden(dumped(Factory::importResultDetail(bare)), "result-document-empty.golden.md");
}

// The cases sit on both sides of the limits. Fourteen commands are all listed without a closing
// line; with fifteen, 14 are listed and the line counts 15 - 14 = 1 more. Of 25 dependencies 20
// are shown, and exactly 20 fit.
TEST(RaycastImportPresentationFactory, ResultListsAtMostFourteenCommandsAndTwentyDependencies) {
    const struct Case {
        std::size_t commands;
        std::size_t dependencies;
        // The space at the end matters: "shell " cannot match "shells ", so the singular is really
        // tested.
        const char* shells;
        std::size_t commandLines;
        const char* moreLine;
        std::size_t dependencyLines;
    } cases[] = {
        {1, 20, "imported 1 command shell ", 1, nullptr, 20},
        {14, 25, "imported 14 command shells ", 14, nullptr, 20},
        {15, 1, "imported 15 command shells ", 14, "\n- 1 more command(s) imported.\n", 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.commands);
        const auto text = Factory::importResultDetail(importWith(testCase.commands, testCase.dependencies)).text;
        EXPECT_NE(text.find(testCase.shells), std::string::npos);
        // Counts occurrences in the text. The needles begin with a line break, so they match only
        // at the start of a line and not in the middle of a sentence.
        const auto count = [&](std::string_view needle) {
            std::size_t found = 0;
            for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
                ++found;
            }
            return found;
        };
        EXPECT_EQ(count("\n- C (`c`) - "), testCase.commandLines);
        EXPECT_EQ(count("\n- dep"), testCase.dependencyLines);
        // Requires the closing line to be absent when no command was left out, as well as present
        // when one was.
        EXPECT_EQ(text.find(" more command(s)") != std::string::npos, testCase.moreLine != nullptr);
        if (testCase.moreLine) {
            EXPECT_NE(text.find(testCase.moreLine), std::string::npos);
        }
    }
}

// A native runtime's name takes the place of the surface, such as "Headless command", and the
// description follows only if there is one. Quotes and line breaks in a title pass through
// unchanged.
TEST(RaycastImportPresentationFactory, SummaryLinesNameTheRuntimeOrSurface) {
    auto commands = threeCommandImport().commands;
    commands[0].nativeRuntime = ExtensionRuntimeDescriptor{.runtimeName = "Acme Native"};
    EXPECT_EQ(Factory::commandSummaryLine(commands[0]),
              "- Search Issues (`search-issues`) - Acme Native: Find issues by text.");
    EXPECT_EQ(Factory::commandSummaryLine(commands[1]), "- Copy Token (`copy-token`) - Headless command");
    EXPECT_EQ(Factory::commandSummaryLine(commands[2]),
              "- Title with \"quotes\"\nand a break (`weird\"name`) - Grid with detail");
    // A blocked command is carried in the same runtime field, but its line reads "Cannot run here"
    // with the reason in brackets, and the reason loses its full stop there.
    commands[0].nativeRuntime = RaycastCommandBlocks::blocked("It uses useSQL, which Kestrovane does not provide.");
    EXPECT_EQ(Factory::commandSummaryLine(commands[0]),
              "- Search Issues (`search-issues`) - Cannot run here (It uses useSQL, which Kestrovane does not "
              "provide): Find issues by text.");
}

// Only the identifier is cleaned: " acme/tools " loses its outer spaces and its slash becomes a
// hyphen. The subtitle, the last keyword and the request keep the input exactly, so the import
// receives what was typed.
TEST(RaycastImportPresentationFactory, ImportCommandKeepsTheInputAsGiven) {
    const auto command = Factory::importCommand(" acme/tools ");
    EXPECT_EQ(command.id(), "raycast-import:acme-tools");
    EXPECT_EQ(command.identity().usageKey, "raycast-import:acme-tools");
    EXPECT_EQ(command.presentation().subtitle, " acme/tools ");
    EXPECT_EQ(command.presentation().accessory.text, "Native conversion report");
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{"raycast", "extension", "import", "native", "github", " acme/tools "}));
    EXPECT_EQ(command.search().priority(), 2);
    EXPECT_EQ(command.execution().action,
              CommandAction(ExtensionImportRequest{.source = ExtensionImportRequest::Input{" acme/tools "}}));
    EXPECT_FALSE(command.execution().dismissesLauncher);
    EXPECT_EQ(command.primaryAction(), (LauncherCommandPrimaryAction{.id = "default:import-extension",
                                                                     .title = "Import Extension",
                                                                     .systemImage = "square.and.arrow.down",
                                                                     .subtitle = " acme/tools "}));
}
