// The store operations of the import service: what was imported, read back.
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/KeptFileWriter.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// Stored labels made up only of these characters count as absent, and the same set is trimmed off
// labels taken from a manifest.
constexpr std::string_view blankCharacters = " \t\n\r\v\f";

const Logger importedExtensionsLogger{"store-import"};

// Where a damaged import came from: its record's "source" when the record is still
// JSON that holds one, else the "Source:" line of the report the import wrote beside it.
std::optional<std::string> damagedImportSource(const std::optional<std::string>& record, const fs::path& folder) {
    // The record is absent when the caller found it unreadable or too large; the report is then
    // the one place left to look.
    if (record) {
        // With exceptions turned off, text that is not JSON gives a discarded value. That value is
        // no object, so the code falls through to the report.
        const auto object = nlohmann::json::parse(*record, nullptr, false);
        if (object.is_object() && object.contains("source") && object["source"].is_string() &&
            !object["source"].get<std::string>().empty()) {
            return object["source"].get<std::string>();
        }
    }
    const auto report = readWholeFile(folder / nativePortReportFileName);
    // The leading newline lets only text at the start of a line match, not a "Source: " in the
    // middle of a sentence.
    constexpr std::string_view sourceLine = "\nSource: ";
    const auto start = report ? report->find(sourceLine) : std::string::npos;
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const auto valueStart = start + sourceLine.size();
    // Takes the rest of that line. In "# X\nSource: /a/b\n" the match starts at 3, the value at 12
    // and the next newline is at 16, so 4 characters are taken: "/a/b". With no newline after it,
    // the count becomes huge and substr stops at the end of the text.
    auto source = report->substr(valueStart, report->find('\n', valueStart) - valueStart);
    return source.empty() ? std::nullopt : std::optional(std::move(source));
}

bool isBlank(const std::optional<std::string>& text) {
    return !text || trimmingCharacters(*text, blankCharacters).empty();
}

} // namespace

// Reads one import's record through the metadata cache. Each way the read can fail ends in none
// instead of an exception, so a listing can go on to damagedImport and find out why.
std::optional<StoreInstalledExtension>
RaycastExtensionImportService::loadImportedSummary(const std::string& importID) const {
    // The ID becomes a folder name below the imports root, so it is checked before any path is
    // built from it.
    if (!isValidImportID(importID)) {
        return std::nullopt;
    }
    return collaborators_.metadataCache->summary(importID, [&]() -> std::optional<StoreInstalledExtension> {
        const auto text =
            readWholeFile(importFolder(importID) / storeInstalledExtensionFileName, RaycastImportLimits::recordBytes);
        if (!text) {
            return std::nullopt;
        }
        try {
            auto record = decodedStoreInstalledExtensionFile(*text);
            // A record that decodes well is still refused when it lists too many commands;
            // damagedImport repeats this test to word the reason.
            if (record.commands.size() > RaycastImportLimits::commands) {
                return std::nullopt;
            }
            return annotatedSummary(std::move(record));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

// Lists the loadable imports first and the damaged ones after them. An entry that is neither, such
// as a plain file or a folder whose name is no valid ID, is left out.
std::vector<StoreInstalledExtension> RaycastExtensionImportService::loadImportedSummaries() const {
    std::vector<fs::path> entries;
    try {
        entries = collaborators_.fileSystem->contentsOfDirectory(importsRoot(), {.skipsHiddenFiles = true});
    } catch (const std::exception&) {
        // An imports folder that is missing or cannot be listed reads as no imports.
        return {};
    }
    std::vector<StoreInstalledExtension> summaries;
    std::vector<StoreInstalledExtension> damagedImports;
    for (const auto& entry : entries) {
        const auto importID = entry.filename().string();
        if (auto summary = loadImportedSummary(importID)) {
            summaries.push_back(std::move(*summary));
        } else if (auto damaged = damagedImport(importID)) {
            damagedImports.push_back(std::move(*damaged));
        }
    }
    // Highest importedAt first; imports with equal values keep the order the folder listing gave
    // them.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const auto& left, const auto& right) { return left.importedAt > right.importedAt; });
    // Damaged entries carry no import time, so they are ordered by ID and appended only after the
    // sort above, which would otherwise mix them in.
    std::ranges::sort(damagedImports, {}, &StoreInstalledExtension::id);
    std::ranges::move(damagedImports, std::back_inserter(summaries));
    return summaries;
}

// Builds the entry shown for an import whose record does not load. It expects loadImportedSummary
// to have failed already: for a record that decodes within the limits it would still answer that
// it "could not be read".
std::optional<StoreInstalledExtension> RaycastExtensionImportService::damagedImport(const std::string& importID) const {
    const auto folder = importFolder(importID);
    if (!isValidImportID(importID) || !collaborators_.fileSystem->directoryExists(folder)) {
        return std::nullopt;
    }
    const auto recordFile = folder / storeInstalledExtensionFileName;
    const auto recordName = "its record " + std::string(storeInstalledExtensionFileName);
    // The size is optional, and an absent one compares as less than the limit, so a missing record
    // never counts as too large.
    const auto recordSize = regularFileSize(recordFile);
    // A record past the limit is not read at all, not even for its source.
    const auto record = recordSize > RaycastImportLimits::recordBytes ? std::nullopt : readWholeFile(recordFile);
    // Stays the reason when no text was read and the size is within the limit or unknown.
    std::string reason = recordName + " is missing";
    if (recordSize > RaycastImportLimits::recordBytes) {
        reason = recordName + " is " + RaycastImportLimits::sizeText(*recordSize) + ", more than the " +
                 RaycastImportLimits::sizeText(RaycastImportLimits::recordBytes) + " Kestrovane reads";
    } else if (record) {
        try {
            // Decodes once more because loadImportedSummary drops the cause: a throw here means
            // damage, while a normal return leaves the command count to be checked.
            const auto commands = decodedStoreInstalledExtensionFile(*record).commands.size();
            reason = commands > RaycastImportLimits::commands
                         ? recordName + " lists " + std::to_string(commands) + " commands, more than the " +
                               std::to_string(RaycastImportLimits::commands) + " an extension may have"
                         : recordName + " could not be read";
        } catch (const std::exception& error) {
            reason = recordName + " is damaged: " + text::asClause(error.what());
        }
    }
    // The cache's answer decides only whether the warning is logged; the entry below is returned
    // either way.
    if (collaborators_.metadataCache->noteDamage(importID, reason)) {
        importedExtensionsLogger.warning("The import " + folder.string() + " is listed as damaged in Settings, " +
                                         "to reinstall or uninstall: " + reason);
    }
    // The commands stay empty, so the entry offers nothing to run, and a filled damage field tells
    // it from a loaded import.
    return StoreInstalledExtension{.id = importID,
                                   .title = importID + " (damaged)",
                                   .description = "This extension cannot run: " + reason + ".",
                                   .source = damagedImportSource(record, folder).value_or(""),
                                   .importDirectory = folder.string(),
                                   .damage = reason};
}

// Deletes an import together with everything held for it in memory. An invalid ID or a folder that
// does not exist is silently ignored.
void RaycastExtensionImportService::removeImportedExtension(const std::string& importID) const {
    if (!isValidImportID(importID)) {
        return;
    }
    const auto folder = importFolder(importID);
    if (!collaborators_.fileSystem->fileExists(folder)) {
        return;
    }
    // Has to come before the removal: the record lies in the folder, and its commands are needed
    // to cancel the sessions at the end.
    const auto removed = loadImportedSummary(importID);
    // Goes before the cache is cleared, so that if it throws, the cached data and unsaved
    // preferences still match the folder left behind.
    collaborators_.fileSystem->removeItem(folder);
    collaborators_.metadataCache->removeSummary(importID);
    collaborators_.metadataCache->removePreferenceLabels(importID);
    {
        // The inner block releases the lock before sessions are cancelled.
        const std::lock_guard lock(unsavedPreferences_->lock);
        // Values left here would be found by storedPreferenceValues if an import with the same ID
        // came back.
        unsavedPreferences_->byImport.erase(importID);
    }
    if (removed) {
        cancelSessions(importID, removed->commands);
    }
}

// Merges the extension's preferences with those of its commands into one list without repeated
// names.
std::vector<StoreExtensionPreference>
RaycastExtensionImportService::preferences(const StoreInstalledExtension& extension) const {
    const auto labels = manifestPreferenceLabels(extension);
    std::vector<StoreExtensionPreference> preferences;
    std::set<std::string> names;
    const auto add = [&](const std::vector<StoreExtensionPreference>& declared) {
        for (auto preference : declared) {
            // The first declaration of a name wins, and the extension's own come first: if it and
            // two commands all declare "token", only the extension's is listed.
            if (!names.insert(preference.name).second) {
                continue;
            }
            const auto label = labels.find(preference.name);
            // Only a blank label is filled in from the manifest. The loop works on a copy, so the
            // extension passed in does not change.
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

// Collects labels by preference name from the package manifest, for preferences whose record has
// none.
RaycastImportMetadataCache::PreferenceLabels
RaycastExtensionImportService::manifestPreferenceLabels(const StoreInstalledExtension& extension) const {
    return collaborators_.metadataCache->preferenceLabels(extension.id, [&] {
        RaycastImportMetadataCache::PreferenceLabels labels;
        try {
            const auto path = packageManifestURL(extension.sourceDirectory, *collaborators_.fileSystem);
            const auto manifest = RaycastSourceBundleLoader::loadManifest(path);
            const auto add = [&](const std::optional<std::vector<RaycastPreferenceManifest>>& declared) {
                for (const auto& preference : declared.value_or(std::vector<RaycastPreferenceManifest>{})) {
                    // A blank label does not claim the name, so a later command may still supply
                    // one. Among usable labels the first wins, with the extension's ahead of the
                    // commands'.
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
            // A failure partway gives no labels at all instead of some of them.
            labels.clear();
        }
        return labels;
    });
}

// Falls back in three steps: stored values, then the defaults of the loaded extension, then an
// empty set when there is no loadable record.
RaycastPreferenceValues RaycastExtensionImportService::preferenceValues(const std::string& importID) const {
    if (auto stored = storedPreferenceValues(importID)) {
        return std::move(*stored);
    }
    const auto extension = loadImportedSummary(importID);
    return extension ? defaultPreferenceValues(*extension) : RaycastPreferenceValues();
}

std::optional<RaycastPreferenceValues>
RaycastExtensionImportService::storedPreferenceValues(const std::string& importID) const {
    if (!isValidImportID(importID)) {
        return std::nullopt;
    }
    // Held while the file is read too, so a write cannot move values between memory and file in
    // the middle of the lookup.
    const std::lock_guard lock(unsavedPreferences_->lock);
    const auto& unsavedByImport = unsavedPreferences_->byImport;
    // Values in memory are there because the file did not take them, so they go ahead of whatever
    // the file holds.
    if (const auto unsaved = unsavedByImport.find(importID); unsaved != unsavedByImport.end()) {
        return unsaved->second;
    }
    return readKeptTexts(importFolder(importID) / raycastPreferencesFileName, *collaborators_.settingsWriter).values;
}

void RaycastExtensionImportService::writePreferenceValues(const RaycastPreferenceValues& values,
                                                          const std::string& importID) const {
    if (!isValidImportID(importID)) {
        // Reading with an invalid ID quietly gives none, but a write has to fail loudly or the
        // user's values would vanish unnoticed.
        throw std::invalid_argument("\"" + importID + "\" names no imported extension.");
    }
    const auto folder = importFolder(importID);
    collaborators_.fileSystem->createDirectory(folder);
    const std::lock_guard lock(unsavedPreferences_->lock);
    // A file that could not be read is kept: the values stay in memory while it is in the way.
    const auto file = folder / raycastPreferencesFileName;
    // The order matters: a file that may not be replaced is never written to. A true result from
    // write means that it failed, and in both cases the values are kept in memory.
    if (!readKeptTexts(file, *collaborators_.settingsWriter).replaceable ||
        collaborators_.settingsWriter->write(file, encodedPreferenceValues(values))) {
        unsavedPreferences_->byImport.insert_or_assign(importID, values);
    } else {
        // Once the file holds the new values, an older copy in memory would hide them from
        // storedPreferenceValues.
        unsavedPreferences_->byImport.erase(importID);
    }
}

std::vector<LauncherAction> RaycastExtensionImportService::actions(const LauncherCommand& command) const {
    const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
    // Commands that do not run an imported extension get no actions from here.
    if (request == nullptr) {
        return {};
    }
    // A summary that does not load is passed on as none; actions are still made from the request,
    // just without preferences.
    const auto summary = loadImportedSummary(request->importID);
    const bool hasPreferences = summary && !preferences(*summary).empty();
    const RaycastImportedCommandFactory factory{.importsRoot = importsRoot(),
                                                .fileSystem = collaborators_.fileSystem,
                                                .imageResolver = {.fileSystem = collaborators_.fileSystem}};
    return factory.actions(*request, summary, hasPreferences);
}

} // namespace kestrovane
