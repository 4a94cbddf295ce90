// The store operations of the import service: what was imported, read back.
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view blankCharacters = " \t\n\r\v\f";

bool isBlank(const std::optional<std::string>& text) {
    return !text || trimmingCharacters(*text, blankCharacters).empty();
}

} // namespace

std::optional<StoreInstalledExtension>
RaycastExtensionImportService::loadImportedSummary(const std::string& importID) const {
    if (!isValidImportID(importID)) {
        return std::nullopt;
    }
    return collaborators_.metadataCache->summary(importID, [&]() -> std::optional<StoreInstalledExtension> {
        const auto text = readWholeFile(importFolder(importID) / storeInstalledExtensionFileName);
        if (!text) {
            return std::nullopt;
        }
        try {
            return annotatedSummary(decodedStoreInstalledExtensionFile(*text));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

std::vector<StoreInstalledExtension> RaycastExtensionImportService::loadImportedSummaries() const {
    std::vector<fs::path> entries;
    try {
        entries = collaborators_.fileSystem->contentsOfDirectory(importsRoot(), {.skipsHiddenFiles = true});
    } catch (const std::exception&) {
        return {};
    }
    std::vector<StoreInstalledExtension> summaries;
    for (const auto& entry : entries) {
        if (auto summary = loadImportedSummary(entry.filename().string())) {
            summaries.push_back(std::move(*summary));
        }
    }
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const auto& left, const auto& right) { return left.importedAt > right.importedAt; });
    return summaries;
}

void RaycastExtensionImportService::removeImportedExtension(const std::string& importID) const {
    if (!isValidImportID(importID)) {
        return;
    }
    const auto folder = importFolder(importID);
    if (!collaborators_.fileSystem->fileExists(folder)) {
        return;
    }
    const auto removed = loadImportedSummary(importID);
    collaborators_.fileSystem->removeItem(folder);
    collaborators_.metadataCache->removeSummary(importID);
    collaborators_.metadataCache->removePreferenceLabels(importID);
    if (removed) {
        cancelSessions(importID, removed->commands);
    }
}

std::vector<StoreExtensionPreference>
RaycastExtensionImportService::preferences(const StoreInstalledExtension& extension) const {
    const auto labels = manifestPreferenceLabels(extension);
    std::vector<StoreExtensionPreference> preferences;
    std::set<std::string> names;
    const auto add = [&](const std::vector<StoreExtensionPreference>& declared) {
        for (auto preference : declared) {
            if (!names.insert(preference.name).second) {
                continue;
            }
            const auto label = labels.find(preference.name);
            if (isBlank(preference.label) && label != labels.end()) {
                preference.label = label->second;
            }
            preferences.push_back(std::move(preference));
        }
    };
    add(extension.preferences);
    for (const auto& command : extension.commands) {
        add(command.preferences);
    }
    return preferences;
}

RaycastImportMetadataCache::PreferenceLabels
RaycastExtensionImportService::manifestPreferenceLabels(const StoreInstalledExtension& extension) const {
    return collaborators_.metadataCache->preferenceLabels(extension.id, [&] {
        RaycastImportMetadataCache::PreferenceLabels labels;
        try {
            const auto path = packageManifestURL(extension.sourceDirectory, *collaborators_.fileSystem);
            const auto text = readWholeFile(path);
            if (!text) {
                return labels;
            }
            const auto manifest = RaycastSourceBundleLoader::decodeManifest(*text, path.string());
            const auto add = [&](const std::optional<std::vector<RaycastPreferenceManifest>>& declared) {
                for (const auto& preference : declared.value_or(std::vector<RaycastPreferenceManifest>{})) {
                    if (!isBlank(preference.label) && !labels.contains(preference.name)) {
                        labels[preference.name] = std::string(trimmingCharacters(*preference.label, blankCharacters));
                    }
                }
            };
            add(manifest.preferences);
            for (const auto& command : manifest.commands) {
                add(command.preferences);
            }
        } catch (const std::exception&) {
            labels.clear();
        }
        return labels;
    });
}

RaycastPreferenceValues RaycastExtensionImportService::preferenceValues(const std::string& importID) const {
    if (!isValidImportID(importID)) {
        return {};
    }
    if (const auto text = readWholeFile(importFolder(importID) / raycastPreferencesFileName)) {
        if (auto stored = decodedPreferenceValues(*text)) {
            return std::move(*stored);
        }
    }
    const auto extension = loadImportedSummary(importID);
    return extension ? defaultPreferenceValues(*extension) : RaycastPreferenceValues();
}

void RaycastExtensionImportService::writePreferenceValues(const RaycastPreferenceValues& values,
                                                          const std::string& importID) const {
    if (!isValidImportID(importID)) {
        throw std::invalid_argument("\"" + importID + "\" names no imported extension.");
    }
    const auto folder = importFolder(importID);
    collaborators_.fileSystem->createDirectory(folder);
    writeFileAtomically(folder / raycastPreferencesFileName, encodedPreferenceValues(values));
}

std::vector<LauncherAction> RaycastExtensionImportService::actions(const LauncherCommand& command) const {
    const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
    if (request == nullptr) {
        return {};
    }
    const auto summary = loadImportedSummary(request->importID);
    const bool hasPreferences = summary && !preferences(*summary).empty();
    const RaycastImportedCommandFactory factory{.importsRoot = importsRoot(),
                                                .fileSystem = collaborators_.fileSystem,
                                                .imageResolver = {.fileSystem = collaborators_.fileSystem}};
    return factory.actions(*request, summary, hasPreferences);
}

} // namespace kestrovane
