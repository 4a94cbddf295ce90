/*
 * Turns a decoded Raycast manifest and its package folder into the records the store keeps.
 * Optional manifest fields are settled here: missing flags become false, missing lists become
 * empty and missing titles fall back to other names. The extension record and its commands are
 * built by separate calls; the extension record comes back without commands or compatibility,
 * which the caller has to add. For each command the entry file is looked up first, since its
 * source feeds the analysis and its absence decides whether the command is marked as blocked.
 */
#include "StoreFeature/Import/RaycastImportRecordBuilder.hpp"

#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"
#include "StoreFeature/Import/RaycastJavaScriptBuildProcessClient.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

std::vector<StoreExtensionArgumentOption>
importedOptions(const std::optional<std::vector<RaycastArgumentOptionManifest>>& data) {
    std::vector<StoreExtensionArgumentOption> options;
    // A missing list is treated like an empty one, so preferences and arguments without choices
    // simply get no options.
    for (const auto& option : data.value_or(std::vector<RaycastArgumentOptionManifest>{})) {
        options.push_back({.title = option.title, .value = option.value});
    }
    return options;
}

std::vector<StoreExtensionPreference>
importedPreferences(const std::optional<std::vector<RaycastPreferenceManifest>>& preferences) {
    std::vector<StoreExtensionPreference> imported;
    for (const auto& preference : preferences.value_or(std::vector<RaycastPreferenceManifest>{})) {
        imported.push_back(importedPreference(preference));
    }
    return imported;
}

// Used when there is no source to analyse, so the mode is the only hint: "menu-bar" and "no-view"
// are told apart and any other mode, such as "view", gives "Unknown".
std::string nativeSurfaceWithoutSource(const std::string& mode) {
    if (mode == "menu-bar") {
        return "MenuBarExtra";
    }
    return mode == "no-view" ? "Headless command" : "Unknown";
}

} // namespace

std::string raycastImportID(const RaycastPackageManifest& manifest, const PreparedRaycastImportSource& source,
                            const fs::path& manifestPath) {
    // An empty author counts as missing, otherwise the id would be made from "-notes". Author
    // "acme" and name "notes" give the slug of "acme-notes"; without an author the source's
    // fallback takes that place.
    const auto& owner = manifest.author && !manifest.author->empty() ? *manifest.author : source.fallbackIdentifier;
    auto id = sanitizedSlug(owner + "-" + manifest.name);
    // Making the slug does not settle that the result may serve as an id, so it is checked before
    // use. The error names the manifest, where the name and author come from.
    if (!isValidImportID(id)) {
        throw RaycastImportError::invalidManifest(manifestPath.string());
    }
    return id;
}

StoreExtensionPreference importedPreference(const RaycastPreferenceManifest& preference) {
    // The title falls back to the label and then to the name: without a title, label "API Key"
    // wins over name "apiKey". Only a missing title falls back; an empty one is kept.
    return {.name = preference.name,
            .title = preference.title.value_or(preference.label.value_or(preference.name)),
            .label = preference.label,
            .type = preference.type,
            .required = preference.required.value_or(false),
            .description = preference.description,
            .placeholder = preference.placeholder,
            .defaultValue = preference.defaultValue,
            .options = importedOptions(preference.data)};
}

StoreExtensionArgument importedArgument(const RaycastArgumentManifest& argument) {
    // Arguments fall back to the placeholder where preferences use the label, and to the name
    // last.
    return {.name = argument.name,
            .title = argument.title.value_or(argument.placeholder.value_or(argument.name)),
            .type = argument.type,
            .required = argument.required.value_or(false),
            .description = argument.description,
            .placeholder = argument.placeholder,
            .options = importedOptions(argument.data)};
}

StoreExtensionCommandAnalysis RaycastImportRecordBuilder::analysis(const RaycastCommandManifest& command,
                                                                   const RaycastPackageManifest& manifest,
                                                                   const fs::path& packageFolder) const {
    // Finds the source file that belongs to the command's name; all later steps of the analysis
    // start from it.
    const auto entry = RaycastJavaScriptBuildProcessClient::entryFile(packageFolder, command.name, *fileSystem);
    if (!entry) {
        // The entry point is left unset here, and command() relies on that to see that no entry
        // was found. The missing file becomes a blocker in the record instead of ending the
        // import.
        return {.nativeSurface = nativeSurfaceWithoutSource(command.mode),
                .blockers = {"Missing command entry point src/" + command.name + ".ts(x|js|jsx)."}};
    }
    // An entry that exists but cannot be read is analysed as empty text, so one such file does not
    // end the import.
    const auto text = readWholeFile(*entry).value_or("");
    // The entry point is stored relative to the package, as "src/search.tsx", so it holds wherever
    // the folder lies. The bundle loader is handed the text already read along with the file's
    // path.
    return analyzer.analyze(
        command, {.entryPoint = entry->lexically_relative(packageFolder).string(),
                  .entrySource = text,
                  .combinedSource = bundleLoader.sourceBundle(*entry, packageFolder, text),
                  .packagePreferences = manifest.preferences.value_or(std::vector<RaycastPreferenceManifest>{})});
}

std::optional<std::string> RaycastImportRecordBuilder::iconPath(const std::optional<std::string>& icon,
                                                                const fs::path& packageFolder) const {
    auto path = imageResolver.resolveImagePath(icon, packageFolder);
    // Links are followed for this check: an icon that lies in the package by name but leads to a
    // file outside it is dropped, and the record then simply has no icon.
    if (path && !isWithinFollowingLinks(*path, packageFolder)) {
        return std::nullopt;
    }
    return path;
}

StoreExtensionCommand RaycastImportRecordBuilder::command(const RaycastCommandManifest& command,
                                                          const RaycastPackageManifest& manifest,
                                                          const fs::path& packageFolder) const {
    // An empty subtitle is stored as none, so readers of the record have one case to handle
    // instead of two.
    StoreExtensionCommand imported{
        .name = command.name,
        .title = command.title,
        .subtitle = command.subtitle && !command.subtitle->empty() ? command.subtitle : std::nullopt,
        .description = command.description,
        .mode = command.mode,
        .keywords = command.keywords.value_or(std::vector<std::string>{}),
        .iconPath = iconPath(command.icon, packageFolder),
        .preferences = importedPreferences(command.preferences),
        .analysis = analysis(command, manifest, packageFolder),
    };
    // Two cases share an unset entry point: there is no file at all, or there is one that lies
    // outside the package. Only the second gets a blocked runtime, whose reason names the path
    // found; the first keeps just the blocker from the analysis.
    if (!imported.analysis.entrypoint) {
        if (const auto outside =
                RaycastJavaScriptBuildProcessClient::entryFileOutside(packageFolder, command.name, *fileSystem)) {
            imported.nativeRuntime =
                RaycastCommandBlocks::blocked(RaycastCommandBlocks::entryOutsideReason(outside->string()));
        }
    }
    // A missing and an empty list both leave the arguments unset, so a list that is set holds at
    // least one argument. It has to be created before the loop can add to it.
    if (command.arguments && !command.arguments->empty()) {
        imported.arguments.emplace();
        for (const auto& argument : *command.arguments) {
            imported.arguments->push_back(importedArgument(argument));
        }
    }
    return imported;
}

StoreInstalledExtension RaycastImportRecordBuilder::record(const std::string& importID,
                                                           const RaycastPackageManifest& manifest,
                                                           const PreparedRaycastImportSource& source,
                                                           const fs::path& packageFolder, const fs::path& importFolder,
                                                           WallTime importedAt) const {
    // `importFolder` is stored as text exactly as given, and verifyStagedImport later compares
    // that text with the final folder, so the final folder must be passed here even while the
    // files are staged. The icon is looked up in `packageFolder`, while the source directory
    // recorded is the source's package root.
    StoreInstalledExtension record{.id = importID,
                                   .title = manifest.title,
                                   .packageName = manifest.name,
                                   .author = manifest.author,
                                   .description = manifest.description,
                                   .source = source.sourceDescription,
                                   .sourceDirectory = source.packageRoot.string(),
                                   .iconPath = iconPath(manifest.icon, packageFolder),
                                   .importDirectory = importFolder.string(),
                                   .importedAt = importedAt,
                                   .preferences = importedPreferences(manifest.preferences)};
    // Only the names are kept, not the versions. The map hands them out sorted, so "zod" and
    // "axios" are recorded as "axios", "zod" whatever their order in the manifest.
    for (const auto& [name, version] : manifest.dependencies.value_or(std::map<std::string, std::string>{})) {
        record.dependencies.push_back(name);
    }
    return record;
}

} // namespace kestrovane
