/*
 * Picks a runtime or a blocking reason for each imported command, then sums the commands up as a
 * compatibility report and as a Markdown document. The steps build on each other: commands() sets
 * each nativeRuntime, report() counts running and blocked commands from it, and nativePortReport()
 * prints an extension whose commands and compatibility are already filled in. The descriptor's
 * status string is what links them: runs() looks for the available status,
 * RaycastCommandBlocks::reason() for the blocked one. A command with neither counts as not running
 * but gets no blocked line.
 */
#include "StoreFeature/Import/RaycastCompatibilityMapper.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/ExtensionRuntimeCoverage.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <algorithm>
#include <string_view>

namespace kestrovane {
namespace {

// Shared by the descriptors and the whole report; runs() compares with it exactly, so a changed
// spelling must reach both sides.
constexpr std::string_view availableStatus = "native-runtime-available";

std::vector<std::string> sortedUnique(std::set<std::string> values) {
    // The set has already sorted the values and dropped duplicates, which keeps the report's order
    // the same from run to run.
    return {values.begin(), values.end()};
}

ExtensionRuntimeDescriptor available(std::string_view id, std::string_view name, std::string summary) {
    return {.runtimeID = std::string(id),
            .runtimeName = std::string(name),
            .status = std::string(availableStatus),
            .summary = std::move(summary)};
}

// Having a runtime is not enough, since a blocked command has one too.
bool runs(const StoreExtensionCommand& command) {
    return command.nativeRuntime && command.nativeRuntime->status == availableStatus;
}

std::string coveredOr(const std::vector<std::string>& values, const StoreExtensionCommand& command,
                      std::string_view separator) {
    if (values.empty()) {
        return "-";
    }
    // Once a command runs, its adapters and blockers no longer stand in its way, so the cell names
    // the runtime instead of listing them.
    return runs(command) ? "Covered by " + command.nativeRuntime->runtimeName : text::joined(values, separator);
}

// "- <title> (`<name>`): <reason>" for each command that cannot run here.
std::vector<std::string> blockedCommandLines(const std::vector<StoreExtensionCommand>& commands) {
    // Stays empty when nothing is blocked, which lets the document leave the whole section out.
    std::vector<std::string> lines;
    for (const auto& command : commands) {
        if (const auto reason = RaycastCommandBlocks::reason(command)) {
            lines.push_back("- " + command.title + " (`" + command.name + "`): " + *reason);
        }
    }
    return lines;
}

std::string commandRow(const StoreExtensionCommand& command) {
    std::vector<std::string> arguments;
    for (const auto& argument : command.arguments.value_or(std::vector<StoreExtensionArgument>{})) {
        arguments.push_back(argument.name + ": " + argument.type);
    }
    // One cell for each column of the table header in nativePortReport(), in the same order;
    // change both together.
    const std::vector<std::string> cells = {
        command.title,
        command.mode,
        command.analysis.nativeSurface,
        command.nativeRuntime ? command.nativeRuntime->runtimeName + " (" + command.nativeRuntime->status + ")" : "-",
        arguments.empty() ? "-" : text::joined(arguments, ", "),
        coveredOr(command.analysis.requiredAdapters, command, ", "),
        coveredOr(command.analysis.blockers, command, " "),
    };
    return "| " + text::joined(cells, " | ") + " |";
}

std::string runtimeParagraph(const StoreExtensionCompatibilityReport& compatibility) {
    // The name marks whether there is a runtime at all. The ID cannot serve for that, because
    // report() leaves it unset when several runtimes share the work.
    if (!compatibility.nativeRuntimeName) {
        return "Not generated yet. The next step is generating a Kestrovane native extension executable that "
               "implements the surfaces above with Qt Quick/Qt and replaces each required adapter with native Linux "
               "or C++ package code.";
    }
    const auto commandIDs =
        compatibility.nativeRuntimeCommandIDs ? text::joined(*compatibility.nativeRuntimeCommandIDs, ", ") : "unknown";
    return *compatibility.nativeRuntimeName + " is available for: " + commandIDs +
           ". Running a covered imported command opens a native Kestrovane view and executes through the registered "
           "native adapter.";
}

} // namespace

RaycastCompatibilityMapper::RaycastCompatibilityMapper(SourceReader readSource,
                                                       RaycastExtensionRuntimeSupportResolver support)
    : readSource_(std::move(readSource)), support_(std::move(support)) {}

std::vector<StoreExtensionCommand> RaycastCompatibilityMapper::commands(
    std::vector<StoreExtensionCommand> commands, const std::optional<ExtensionRuntimeCoverage>& coverage,
    const std::set<std::string>& compiledCommandIDs, const std::map<std::string, std::string>& buildBlocks) const {
    using JavaScript = RaycastExtensionRuntimeSupportResolver::JavaScript;
    // The first matching branch wins. The commands are a by-value copy, so the caller's list
    // changes only if it takes the returned one.
    for (auto& command : commands) {
        const auto compiled = compiledCommandIDs.contains(command.name);
        const auto buildBlock = buildBlocks.find(command.name);
        // Put off until a branch needs it, so the source is read at most once for a command and
        // not at all for one settled earlier. A missing entry file gives the resolver no source.
        const auto translated = [&] {
            const auto& entrypoint = command.analysis.entrypoint;
            const auto source = entrypoint ? readSource_(*entrypoint) : std::nullopt;
            return support_.descriptor(command.analysis, source, compiled ? JavaScript::compiled : JavaScript::absent);
        };
        if (coverage &&
            std::ranges::find(coverage->supportedCommandIDs, command.name) != coverage->supportedCommandIDs.end()) {
            // Coverage outranks all else: a command the native runtime lists is available even if
            // its mode is menu-bar or its entry file is missing.
            command.nativeRuntime = available(coverage->id, coverage->name, coverage->runtimeSummary);
        } else if (auto reason = RaycastCommandBlocks::recordReason(command)) {
            // recordReason() may take its words from the descriptor the command came in with, so
            // it has to run before this assignment.
            command.nativeRuntime = RaycastCommandBlocks::blocked(std::move(*reason));
        } else if (auto translation = compiled ? translated() : std::nullopt) {
            // For a compiled command a translation beats both the JavaScript host and a build
            // block: with all three at hand, the translation is chosen.
            command.nativeRuntime =
                available(translation->runtimeID, translation->runtimeName, std::move(translation->summary));
        } else if (compiled) {
            // Each compiled command still undecided ends here, blocked if the build gave a reason
            // and otherwise run by the JavaScript host. The branches below therefore see only
            // commands without compiled code.
            command.nativeRuntime =
                buildBlock != buildBlocks.end()
                    ? RaycastCommandBlocks::blocked(buildBlock->second)
                    : available("raycast-import-native", RaycastExtensionRuntimeSupportResolver::runtimeName,
                                "Compiled extension command can run through Kestrovane's generic JavaScript host.");
        } else if (const auto& staticAction = command.analysis.staticAction) {
            // Without compiled code, a static action is preferred to a translation, and the source
            // is not read.
            command.nativeRuntime =
                available("raycast-static-action", "Static Raycast Action Runtime", staticAction->summary);
        } else if (auto translation = translated()) {
            command.nativeRuntime =
                available(translation->runtimeID, translation->runtimeName, std::move(translation->summary));
        } else if (buildBlock != buildBlocks.end()) {
            // A build block counts last here, so a command that failed to build can still run
            // through a static action or translation. With no block either, the descriptor stays
            // as it came in.
            command.nativeRuntime = RaycastCommandBlocks::blocked(buildBlock->second);
        }
    }
    return commands;
}

StoreExtensionCompatibilityReport
RaycastCompatibilityMapper::report(const std::vector<StoreExtensionCommand>& commands,
                                   const std::optional<ExtensionRuntimeCoverage>& coverage) {
    std::set<std::string> blockers;
    std::set<std::string> adapters;
    std::set<std::string> surfaces;
    std::size_t missingEntryPoints = 0;
    std::set<std::string> runtimeIDs;
    std::set<std::string> runtimeNames;
    std::set<std::string> coveredCommands;
    std::size_t coveredCount = 0;
    std::vector<std::string> blockedTitles;
    for (const auto& command : commands) {
        blockers.insert(command.analysis.blockers.begin(), command.analysis.blockers.end());
        adapters.insert(command.analysis.requiredAdapters.begin(), command.analysis.requiredAdapters.end());
        surfaces.insert(command.analysis.nativeSurface);
        missingEntryPoints += command.analysis.entrypoint ? 0 : 1;
        // A blocked command adds its full sentence to the blockers, so a lone menu-bar command is
        // enough to keep the report from "manifest-ready".
        if (const auto reason = RaycastCommandBlocks::reason(command)) {
            blockers.insert(RaycastCommandBlocks::sentence(command, *reason));
            blockedTitles.push_back(command.title);
        }
        if (runs(command)) {
            // Counts commands, while the set below holds names: two running commands with the same
            // name count as 2 but are listed once.
            ++coveredCount;
            runtimeIDs.insert(command.nativeRuntime->runtimeID);
            runtimeNames.insert(command.nativeRuntime->runtimeName);
            coveredCommands.insert(command.name);
        }
    }
    StoreExtensionCompatibilityReport report{.nativeUISurfaces = sortedUnique(surfaces),
                                             .requiredAdapters = sortedUnique(adapters),
                                             .blockers = sortedUnique(blockers)};
    const auto count = [](std::size_t value) { return std::to_string(value); };
    if (coverage) {
        // Given coverage, the report is available and lists the coverage's commands, whatever the
        // commands' own descriptors say.
        report.status = availableStatus;
        report.summary = coverage->summary;
        if (missingEntryPoints > 0) {
            report.summary += " " + count(missingEntryPoints) +
                              " Raycast command entry point(s) are missing from the imported source.";
        }
        report.nativeRuntimeID = coverage->id;
        report.nativeRuntimeName = coverage->name;
        report.nativeRuntimeCommandIDs = coverage->supportedCommandIDs;
    } else if (coveredCount > 0) {
        report.status = availableStatus;
        report.summary =
            "Kestrovane can run " + count(coveredCount) + " imported command(s) through generic native capabilities.";
        // One ID is given only if all running commands share it; otherwise none is set here.
        if (runtimeIDs.size() == 1) {
            report.nativeRuntimeID = *runtimeIDs.begin();
        }
        // Judged apart from the ID, as runtimes with different IDs may share a display name.
        report.nativeRuntimeName = runtimeNames.size() == 1 ? *runtimeNames.begin() : "Mixed Native Runtime Coverage";
        report.nativeRuntimeCommandIDs = sortedUnique(coveredCommands);
    } else if (missingEntryPoints > 0) {
        // Reached only when nothing runs. With three commands, one running and one lacking its
        // entry file, the status is still available.
        report.status = "source-incomplete";
        report.summary = "Imported manifest, but " + count(missingEntryPoints) + " command entry point(s) are missing.";
    } else if (!report.blockers.empty() || !report.requiredAdapters.empty()) {
        // The blockers include the sentences added in the loop, not just those from the analysis.
        report.status = "native-port-required";
        report.summary =
            "Imported manifest and source. Generic native capability adapters are required before this can run.";
    } else {
        report.status = "manifest-ready";
        report.summary = "Imported manifest and command sources. A native Kestrovane runtime can be generated next.";
    }
    // Added whatever the status, so a report that says one command runs still names those that do
    // not.
    if (!blockedTitles.empty()) {
        report.summary += " " + count(blockedTitles.size()) +
                          " command(s) cannot run here: " + text::joined(blockedTitles, ", ") + ".";
    }
    return report;
}

std::string RaycastCompatibilityMapper::nativePortReport(const StoreInstalledExtension& extension) {
    std::vector<std::string> rows;
    for (const auto& command : extension.commands) {
        rows.push_back(commandRow(command));
    }
    std::vector<std::string> dependencies;
    for (const auto& dependency : extension.dependencies) {
        dependencies.push_back("- " + dependency);
    }
    // Uses the stored reasons, so the document says the same as the command's descriptor.
    const auto blocked = blockedCommandLines(extension.commands);
    const auto& compatibility = extension.compatibility;
    // The blank lines are part of the Markdown: each heading and the table need one before them,
    // and the rows must follow the separator line directly.
    return "# " + extension.title + "\n\nSource: " + extension.source + "\n\nStatus: " + compatibility.status + "\n\n" +
           compatibility.summary +
           "\n\n## Commands\n\n| Command | Raycast Mode | Native Surface | Native Runtime | Arguments | Required "
           "Adapters | Blockers |\n| --- | --- | --- | --- | --- | --- | --- |\n" +
           text::joined(rows, "\n") +
           (blocked.empty() ? "" : "\n\n## Commands That Cannot Run Here\n\n" + text::joined(blocked, "\n")) +
           "\n\n## Dependencies\n\n" + (dependencies.empty() ? "- None" : text::joined(dependencies, "\n")) +
           "\n\n## Kestrovane Runtime\n\n" + runtimeParagraph(compatibility) + "\n\n## Generated Native Scaffold\n\n`" +
           std::string(nativeRuntimeScaffoldFileName) +
           "` contains a generated `ExtensionRuntime` starting point for this import. Register it in "
           "`ExtensionRuntimeRegistry` after replacing the TODO branches with native C++/Qt implementations.";
}

} // namespace kestrovane
