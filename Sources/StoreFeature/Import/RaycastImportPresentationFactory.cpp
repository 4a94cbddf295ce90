/*
 * Builds the launcher row that starts an import and the three documents that follow it: running,
 * finished and failed. Each document is gathered as a list of text lines, joined with line breaks
 * and handed to one helper together with its metadata column. The document ids carry the state:
 * the running one depends on the source alone, while the finished and failed ones also hold a
 * time, so that repeated imports give separate documents. Everything shown comes from the
 * arguments, so the extension record must be complete, commands and compatibility included, before
 * the result is built.
 */
#include "StoreFeature/Import/RaycastImportPresentationFactory.hpp"

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kestrovane::RaycastImportPresentationFactory {
namespace {

constexpr std::string_view fence = "```";
constexpr std::string_view openCode = " (`";
constexpr std::string_view closeCode = "`) - ";
// Upper limits on the lines of the result document, so that a large extension does not flood the
// panel.
constexpr std::size_t listedCommands = 14;
constexpr std::size_t listedDependencies = 20;

using Style = CommandDetailMetadataItem::Style;

// The break goes before each piece but the first, so the text has no trailing break and an empty
// list gives an empty text. An empty piece makes a blank line.
std::string lines(const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        text.append(index == 0 ? "" : "\n").append(pieces[index]);
    }
    return text;
}

// The views are copied into strings here, so the pieces need not outlive the call.
void append(std::vector<std::string>& text, std::initializer_list<std::string_view> pieces) {
    text.insert(text.end(), pieces.begin(), pieces.end());
}

void appendFenced(std::vector<std::string>& text, const std::string& value) {
    append(text, {fence, value, fence});
}

// The third field is left empty; the rows built here have only a title, a value and a style.
CommandDetailMetadataItem item(std::string title, std::string value, Style style) {
    return {std::move(title), std::move(value), {}, style};
}

CommandDetailDocument document(std::string id, std::string title, std::string subtitle, std::string text,
                               std::vector<CommandDetailMetadataItem> metadata, std::string systemImage) {
    // The copy has to be made before `text` is moved from below, or one of the two fields would
    // end up empty.
    auto contentText = text;
    return {.id = std::move(id),
            .title = std::move(title),
            .subtitle = std::move(subtitle),
            .text = std::move(text),
            .contentText = std::move(contentText),
            .metadata = std::move(metadata),
            .systemImage = std::move(systemImage)};
}

// Whole seconds and their fraction apart, so that a date with a quarter second
// does not come out as "….2499998".
std::string timestamp(WallTime date) {
    const auto sinceEpoch = date.time_since_epoch();
    // Rounding down rather than towards zero keeps the fraction between 0 and 1 for dates before
    // the epoch too: -0.25 s splits into -1 and 0.75, which add up to -0.25 again.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto fraction = std::chrono::duration<double>(sinceEpoch - seconds).count();
    return doubleText(static_cast<double>(seconds.count()) + fraction);
}

} // namespace

LauncherCommand importCommand(const std::string& input) {
    // Derived from the input alone, so the same input always gives a row with the same id.
    const auto id = "raycast-import:" + sanitizedSlug(input);
    // The launcher is not dismissed when the row runs, which leaves the panel open for the
    // documents built below. The input is also a search keyword, so the row can be found by what
    // was typed.
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
        LauncherCommandPresentation{.title = "Import Raycast Extension",
                                    .subtitle = input,
                                    .icon = {.systemImage = "square.and.arrow.down"},
                                    .accessory = {.text = "Native conversion report"}},
        LauncherCommandContent{}, std::nullopt,
        LauncherCommandSearchMetadata({"raycast", "extension", "import", "native", "github", input}, 2),
        LauncherCommandExecution{.action = ExtensionImportRequest{.source = ExtensionImportRequest::Input{input}},
                                 .dismissesLauncher = false},
        LauncherCommandPrimaryAction{.id = "default:import-extension",
                                     .title = "Import Extension",
                                     .systemImage = "square.and.arrow.down",
                                     .subtitle = input});
}

CommandDetailDocument importingDetail(const std::string& input) {
    // Blanks are trimmed before the source is shown and before the id is made, unlike in
    // importCommand, which takes the input as it stands.
    const auto source = text::trimmed(input);
    std::vector<std::string> text = {"# Importing Raycast extension", "",
                                     "Kestrovane is resolving the source, reading the Raycast manifest, copying "
                                     "assets, and generating native command shells.",
                                     "", "## Source"};
    appendFenced(text, source);
    // Without a time in the id, showing the same pending import again gives the same document id.
    return document("raycast-import:pending:" + sanitizedSlug(source), "Importing Raycast extension", source,
                    lines(text), {item("Status", "Importing", Style::tag), item("Source", source, Style::code)},
                    "square.and.arrow.down");
}

CommandDetailDocument importResultDetail(const StoreInstalledExtension& extension) {
    // Counts every command in the record, including those that cannot run; their lines say so
    // themselves.
    const auto count = extension.commands.size();
    const auto& compatibility = extension.compatibility;
    const auto importFolder = PathResolver::abbreviatingTilde(extension.importDirectory);
    const auto reportPath = PathResolver::abbreviatingTilde(
        (std::filesystem::path(extension.importDirectory) / nativePortReportFileName).string());

    std::vector<std::string> text = {"# " + extension.title, "",
                                     "Kestrovane imported " + std::to_string(count) + " " +
                                         (count == 1 ? "command shell" : "command shells") +
                                         " from this Raycast extension. The imported commands are now available in "
                                         "the launcher, and this result stays open so the import has visible output.",
                                     "", "## Commands"};
    std::vector<std::string> commandLines;
    // Both limits are needed: the first stops at the end of a short list, the second after 14
    // lines.
    for (std::size_t index = 0; index < count && index < listedCommands; ++index) {
        commandLines.push_back(commandSummaryLine(extension.commands[index]));
    }
    // With 17 commands, 14 are listed and this line reports "3 more command(s) imported."
    if (count > listedCommands) {
        commandLines.push_back("- " + std::to_string(count - listedCommands) + " more command(s) imported.");
    }
    // The command lines go in as one piece. Without commands that piece is empty and leaves a
    // blank line under the heading.
    text.push_back(lines(commandLines));
    append(text, {"", "## Compatibility", compatibility.summary, ""});
    // The status summary is already in the text above; the blockers follow as a list, or a fixed
    // sentence stands in when there are none, so the section does not end without a finding.
    for (const auto& blocker : compatibility.blockers) {
        text.push_back("- " + blocker);
    }
    if (compatibility.blockers.empty()) {
        text.emplace_back("No blocking adapters were detected during import.");
    }
    append(text, {"", "## Preferences"});
    // Lists the extension's own preferences only; those declared by single commands are not shown
    // here. The name in code marks is the key under which the value is stored.
    for (const auto& preference : extension.preferences) {
        text.push_back("- " + preference.displayTitle() + std::string(openCode) + preference.name +
                       std::string(closeCode) + (preference.required ? "required" : "optional"));
    }
    if (extension.preferences.empty()) {
        text.emplace_back("No extension preferences were declared.");
    }
    append(text, {"", "## Dependencies"});
    for (std::size_t index = 0; index < extension.dependencies.size() && index < listedDependencies; ++index) {
        text.push_back("- " + extension.dependencies[index]);
    }
    if (extension.dependencies.empty()) {
        text.emplace_back("No package dependencies were declared.");
    }
    append(text, {"", "## Files", "Import folder:"});
    appendFenced(text, importFolder);
    append(text, {"", "Native conversion report:"});
    appendFenced(text, reportPath);

    // The import time in the id sets a re-import of the same extension apart from the earlier
    // result.
    return document(
        "raycast-import:result:" + extension.id + ":" + timestamp(extension.importedAt), extension.title,
        extension.packageName, lines(text),
        {item("Status", "Imported", Style::tag), item("Commands", std::to_string(count), Style::text),
         item("Compatibility", compatibility.status, Style::tag),
         item("Native Runtime", compatibility.nativeRuntimeName.value_or("Generic Kestrovane import"), Style::text),
         item("Source", extension.source, Style::code), item("Import Folder", importFolder, Style::code),
         item("Report", reportPath, Style::code)},
        "checkmark.circle.fill");
}

CommandDetailDocument importFailureDetail(const std::string& input, const std::exception& error, WallTime now) {
    // The trimmed source serves as the subtitle, the fenced text, the metadata row and the id, so
    // all four agree.
    const auto source = text::trimmed(input);
    const std::string message = error.what();
    // The sentence stands once, in the error column beside the text.
    std::vector<std::string> text = {"# Raycast import failed", "",
                                     "Kestrovane could not import this Raycast extension.", "", "## Source"};
    appendFenced(text, source);
    return document("raycast-import:failure:" + sanitizedSlug(source) + ":" + timestamp(now), "Raycast import failed",
                    source, lines(text),
                    {item("Status", "Failed", Style::tag), item("Error", message, Style::text),
                     item("Source", source, Style::code)},
                    "exclamationmark.triangle.fill");
}

std::string commandSummaryLine(const StoreExtensionCommand& command) {
    // The name of the command's own native runtime comes first, and the surface found by the
    // source analysis is used only without one.
    auto runtime = command.nativeRuntime ? command.nativeRuntime->runtimeName : command.analysis.nativeSurface;
    // A block reason overrides both names, so a blocked command is not presented as if it ran.
    // Final stops are trimmed because the reason stands in brackets: "Needs a browser." becomes
    // "Cannot run here (Needs a browser)".
    if (const auto reason = RaycastCommandBlocks::reason(command)) {
        runtime = "Cannot run here (" + std::string(trimmingCharacters(*reason, ".")) + ")";
    }
    auto line = "- " + command.title + std::string(openCode) + command.name + std::string(closeCode) + runtime;
    // A description of blanks alone is left out, so the line does not end in a bare colon. A full
    // line reads "- Search (`search`) - Headless command: Finds notes".
    if (const auto description = text::trimmed(command.description); !description.empty()) {
        line += ": " + description;
    }
    return line;
}

} // namespace kestrovane::RaycastImportPresentationFactory
