/*
 * Turns installed extensions into launcher commands, and the requests those commands carry into
 * follow-up actions. For each extension the icons and stored subtitles are gathered first, then
 * each command gets a request with its ids, report path and context, plus a primary action: why it
 * cannot run, a native opening, or the conversion report. The request travels inside the command's
 * execution, where withRuntimeOpeningAction finds it again to redo the choice of primary action. A
 * package manifest that cannot be read costs only fallback icons, not the command.
 */
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportSourceResolver.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <algorithm>
#include <exception>

namespace fs = std::filesystem;

namespace kestrovane {

// Icon results for one extension, worked out once and passed to each of its commands, so the
// manifest is not read again per command. The extension icon here is already final: the recorded
// path if it exists, otherwise the fallback.
struct RaycastImportedCommandFactory::ExtensionIcons {
    std::optional<std::string> extensionIcon;
    IconFallbacks fallbacks;
};

namespace {

std::string reportPath(const std::string& importDirectory) {
    return (fs::path(importDirectory) / nativePortReportFileName).string();
}

// Builds the string map handed over with a command's request. The order of the steps sets which
// value wins when an asset shares a key with a fixed entry.
std::map<std::string, std::string> commandContext(const StoreInstalledExtension& extension,
                                                  const StoreExtensionCommand& command,
                                                  const RaycastLocalImageResolver& imageResolver,
                                                  const std::optional<std::string>& extensionIcon,
                                                  const std::optional<std::string>& commandIcon) {
    std::map<std::string, std::string> context = {{"summaryTitle", extension.title},
                                                  {"packageName", extension.packageName},
                                                  {"sourceDirectory", extension.sourceDirectory},
                                                  {"importDirectory", extension.importDirectory},
                                                  {"commandName", command.name},
                                                  {"commandTitle", command.title}};
    RaycastLocalImageResolver::AssetPaths assets;
    imageResolver.collectAssetPaths(extension.sourceDirectory, assets);
    // When the extension was imported in place the two directories are equal, and a second pass
    // would only collect the same folder again.
    if (extension.importDirectory != extension.sourceDirectory) {
        imageResolver.collectAssetPaths(extension.importDirectory, assets);
    }
    // A map merge leaves existing keys alone, so an asset whose key is "commandName" cannot
    // replace the real command name. The two icon entries below are assigned instead, so they do
    // replace an asset with the same key.
    context.merge(assets);
    if (extensionIcon && !extensionIcon->empty()) {
        context["summaryIconPath"] = *extensionIcon;
    }
    if (commandIcon && !commandIcon->empty()) {
        context["commandIconPath"] = *commandIcon;
    }
    return context;
}

// A reason not to run comes before everything else, even for a command that has a native runtime.
// The reason itself becomes the subtitle.
LauncherCommandPrimaryAction primaryActionOf(const StoreExtensionCommand& command,
                                             const std::optional<std::string>& cannotRun, const std::string& report) {
    if (cannotRun) {
        return {.id = std::string(RaycastImportedCommandFactory::cannotRunActionID),
                .title = "Show Why It Cannot Run",
                .systemImage = "exclamationmark.triangle",
                .subtitle = *cannotRun};
    }
    return RaycastImportedCommandFactory::openingAction(command.nativeRuntime.has_value(), command.title, report);
}

// Looks the command up by name. An empty result lets the caller fall back to the subtitle from the
// import, whereas a stored empty string would count as set.
std::optional<std::string> subtitleSetBy(const StoreExtensionCommand& command,
                                         const std::map<std::string, std::string>& subtitles) {
    const auto found = subtitles.find(command.name);
    return found != subtitles.end() ? std::optional(found->second) : std::nullopt;
}

// Builds one action whose id joins the import, the command and the suffix: import "notes", command
// "search" and ":folder" give "raycast-import:notes:search:folder". Within one list the suffix is
// the only part that differs, so each action needs its own.
LauncherAction action(const StoreExtensionCommandRequest& request, std::string_view suffix, std::string title,
                      std::string subtitle, std::string systemImage, CommandAction commandAction,
                      bool dismissesLauncher) {
    return LauncherAction::symbol("raycast-import:" + request.importID + ":" + request.commandID + std::string(suffix),
                                  std::move(title), std::move(subtitle), std::move(systemImage), std::nullopt,
                                  std::move(commandAction), dismissesLauncher);
}

} // namespace

// Shared by the first build of a command and by the later runtime choice, so both give the same
// ids and wording. The title is used only for the native case and the report path only for the
// other.
LauncherCommandPrimaryAction RaycastImportedCommandFactory::openingAction(bool opensNatively, const std::string& title,
                                                                          const std::string& reportPath) {
    if (opensNatively) {
        return {.id = "default:open-extension-command",
                .title = "Open Command",
                .systemImage = "list.bullet.rectangle",
                .subtitle = title};
    }
    return {.id = "default:conversion-report",
            .title = "Open Native Conversion Report",
            .systemImage = "doc.text.magnifyingglass",
            .subtitle = PathResolver::abbreviatingTilde(reportPath)};
}

// Redoes the choice between native opening and report using the caller's test instead of the
// recorded runtime.
LauncherCommand RaycastImportedCommandFactory::withRuntimeOpeningAction(const LauncherCommand& command,
                                                                        const NativeViewTest& opensNatively) {
    const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
    const auto& primary = command.primaryAction();
    // Commands that carry no store request come back unchanged. So do those marked with the
    // cannot-run id, because replacing that action would hide the reason and offer to open a
    // blocked command.
    if (request == nullptr || (primary && primary->id == cannotRunActionID)) {
        return command;
    }
    return command.withPrimaryAction(
        openingAction(opensNatively(*request), command.presentation().title, request->reportPath));
}

// Keeps the order of the extensions and of the commands within each. Icons and subtitles are read
// outside the inner loop, so an extension with ten commands has its files read once, not ten
// times.
std::vector<LauncherCommand>
RaycastImportedCommandFactory::commands(const std::vector<StoreInstalledExtension>& extensions) const {
    std::vector<LauncherCommand> commands;
    for (const auto& extension : extensions) {
        const auto extensionIcons = icons(extension);
        const auto subtitles = readCommandSubtitles(extension.importDirectory);
        for (const auto& importedCommand : extension.commands) {
            commands.push_back(
                command(extension, importedCommand, extensionIcons, subtitleSetBy(importedCommand, subtitles)));
        }
    }
    return commands;
}

// Builds a single command the same way as the full list does, touching only this extension's
// files. The first command with the name is taken, and an unknown name gives an empty result.
std::optional<LauncherCommand> RaycastImportedCommandFactory::commandNamed(const StoreInstalledExtension& extension,
                                                                           const std::string& name) const {
    const auto found = std::ranges::find(extension.commands, name, &StoreExtensionCommand::name);
    if (found == extension.commands.end()) {
        return std::nullopt;
    }
    return command(extension, *found, icons(extension),
                   subtitleSetBy(*found, readCommandSubtitles(extension.importDirectory)));
}

LauncherCommand RaycastImportedCommandFactory::command(const StoreInstalledExtension& extension,
                                                       const StoreExtensionCommand& importedCommand,
                                                       const ExtensionIcons& extensionIcons,
                                                       const std::optional<std::string>& setSubtitle) const {
    const auto icon = commandIcon(importedCommand, extensionIcons);
    // The id depends only on the extension id and the command name, so it stays the same across
    // rebuilds: extension "notes" and command "search" give "raycast-imported:notes:search".
    // Changing the format would change the identity of existing commands.
    const auto id = "raycast-imported:" + extension.id + ":" + importedCommand.name;
    const auto report = reportPath(extension.importDirectory);
    std::vector<std::string> keywords = {extension.title, extension.packageName, "raycast", "native"};
    keywords.insert(keywords.end(), importedCommand.keywords.begin(), importedCommand.keywords.end());
    // The report path is copied in, since the primary action below still needs it. A source that
    // does not start with "http", such as a local folder, leaves the source address empty, and
    // actions() then offers no link to it.
    StoreExtensionCommandRequest request{
        .importID = extension.id,
        .commandID = importedCommand.name,
        .reportPath = report,
        .sourceURL = extension.source.starts_with("http") ? std::optional(extension.source) : std::nullopt,
        .context = commandContext(extension, importedCommand, imageResolver, extensionIcons.extensionIcon, icon)};
    const auto cannotRun = RaycastCommandBlocks::reason(importedCommand);
    const auto primaryAction = primaryActionOf(importedCommand, cannotRun, report);
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
        LauncherCommandPresentation{
            .title = importedCommand.title,
            .subtitle = cannotRun.value_or(setSubtitle.value_or(importedCommand.subtitle.value_or(extension.title))),
            .icon = {.systemImage = "puzzlepiece.extension.fill", .localPath = icon},
            .accessory = {.text = cannotRun ? "Cannot run here" : "Command"}},
        LauncherCommandContent{}, std::nullopt, LauncherCommandSearchMetadata(std::move(keywords), 82),
        LauncherCommandExecution{.action = std::move(request), .dismissesLauncher = false}, primaryAction);
}

// The folder and report actions are there for every request; the other two are appended only when
// their conditions hold. The folder path is rebuilt from the imports root and the import id, so
// the id must be the folder's name there.
std::vector<LauncherAction>
RaycastImportedCommandFactory::actions(const StoreExtensionCommandRequest& request,
                                       const std::optional<StoreInstalledExtension>& summary,
                                       bool hasPreferences) const {
    std::vector<LauncherAction> actions = {
        action(request, ":folder", "Open Import Folder", request.importID, "folder",
               CommandAction::OpenPath{(importsRoot / request.importID).string()}, true),
        action(request, ":copy-report", "Copy Report Path", PathResolver::abbreviatingTilde(request.reportPath),
               "doc.on.doc", CommandAction::CopyToClipboard{request.reportPath}, false),
    };
    // The installed extension is needed as well as the flag, because its title names the
    // preferences being edited.
    if (summary && hasPreferences) {
        actions.push_back(action(
            request, ":preferences", "Open Raycast Preferences", summary->title, "slider.horizontal.3",
            ExtensionRuntimeRequest{.runtimeID = "raycast-preferences",
                                    .itemKind = "import-preferences",
                                    .itemID = request.importID,
                                    .displayName = summary->title,
                                    .action = "edit",
                                    .context = {{"importID", request.importID}, {"commandID", request.commandID}}},
            false));
    }
    // The address was accepted on its prefix alone when the request was built, so it must also
    // parse before a link is offered.
    if (request.sourceURL && URL::parsed(*request.sourceURL)) {
        actions.push_back(action(request, ":source", "Open Raycast Source", *request.sourceURL, "arrow.up.right.square",
                                 URLLaunch{.url = *request.sourceURL}, true));
    }
    return actions;
}

// Gathers the icons of the whole extension for one answer, which may mean reading the manifest.
// For many commands, commands() shares that work.
std::optional<std::string> RaycastImportedCommandFactory::iconPath(const StoreExtensionCommand& command,
                                                                   const StoreInstalledExtension& extension) const {
    return commandIcon(command, icons(extension));
}

// Tries the command's recorded icon if it still exists, then the manifest's icon for that command
// name, then the extension's icon. The result is empty when none of them is there.
std::optional<std::string> RaycastImportedCommandFactory::commandIcon(const StoreExtensionCommand& command,
                                                                      const ExtensionIcons& extensionIcons) const {
    if (auto icon = imageResolver.existingPath(command.iconPath)) {
        return icon;
    }
    const auto fallback = extensionIcons.fallbacks.commandIcons.find(command.name);
    return fallback != extensionIcons.fallbacks.commandIcons.end() ? std::optional(fallback->second)
                                                                   : extensionIcons.extensionIcon;
}

// Returns a file path as text. A request without a report path gets the report's usual place
// inside the import folder.
std::string RaycastImportedCommandFactory::reportURL(const StoreExtensionCommandRequest& request) const {
    return request.reportPath.empty() ? (importsRoot / request.importID / nativePortReportFileName).string()
                                      : request.reportPath;
}

// True as soon as one recorded icon, the extension's or a command's, cannot be found. It guards
// the manifest search, which is skipped when all are in place.
bool RaycastImportedCommandFactory::needsIconFallback(const StoreInstalledExtension& extension) const {
    if (!imageResolver.existingPath(extension.iconPath)) {
        return true;
    }
    for (const auto& command : extension.commands) {
        if (!imageResolver.existingPath(command.iconPath)) {
            return true;
        }
    }
    return false;
}

// Finds icons through the package manifest in the source directory, for recorded paths that no
// longer lead anywhere.
RaycastImportedCommandFactory::IconFallbacks
RaycastImportedCommandFactory::iconFallbacks(const StoreInstalledExtension& extension) const {
    try {
        const auto manifestFile = packageManifestURL(extension.sourceDirectory, *fileSystem);
        const auto manifest = RaycastSourceBundleLoader::loadManifest(manifestFile);
        // The manifest may lie some levels below the source directory, so icon names are resolved
        // against the folder that holds it. For a manifest at "src/ext/package.json" that is
        // "src/ext", not "src".
        const auto packageRoot = manifestFile.parent_path();
        IconFallbacks fallbacks{.extensionIcon = imageResolver.resolveImagePath(manifest.icon, packageRoot),
                                .commandIcons = {}};
        for (const auto& command : manifest.commands) {
            if (auto icon = imageResolver.resolveImagePath(command.icon, packageRoot)) {
                // If the manifest lists a name twice, the later icon that resolves wins. A command
                // whose icon does not resolve gets no entry, which leads commandIcon to the
                // extension's icon.
                fallbacks.commandIcons.insert_or_assign(command.name, std::move(*icon));
            }
        }
        return fallbacks;
    } catch (const std::exception&) {
        // A source folder that is gone or a manifest that does not load leaves the fallbacks
        // empty, and the commands are still built.
        return {};
    }
}

RaycastImportedCommandFactory::ExtensionIcons
RaycastImportedCommandFactory::icons(const StoreInstalledExtension& extension) const {
    ExtensionIcons result;
    if (needsIconFallback(extension)) {
        result.fallbacks = iconFallbacks(extension);
    }
    result.extensionIcon = imageResolver.existingPath(extension.iconPath);
    // The recorded icon keeps priority even when the fallbacks were loaded because only a
    // command's icon was missing.
    if (!result.extensionIcon) {
        result.extensionIcon = result.fallbacks.extensionIcon;
    }
    return result;
}

} // namespace kestrovane
