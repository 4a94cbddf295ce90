#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"
#include "StoreFeature/Import/RaycastImportMetadataCache.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportSourceCache.hpp"
#include "StoreFeature/Import/RaycastImportSourceResolver.hpp"
#include "StoreFeature/Import/RaycastImportTransaction.hpp"
#include "StoreFeature/Import/RaycastJavaScriptArtifactBuilder.hpp"
#include "StoreFeature/Import/RaycastLocalImageResolver.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeAnnotationClient.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "StoreFeature/StoreKeptFiles.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestrovane {

// Imports extensions into "raycast-imports/<import id>" below the data root,
// and is the store of what was imported: records, preferences and their
// values, palette actions. Holds no state besides the shared metadata cache.
// `importExtension` blocks its worker thread; the rest may run on any thread.
class RaycastExtensionImportService {
public:
    struct Collaborators {
        KestrovaneDirectories directories;
        ExtensionRuntimeAnnotationClient nativeRuntimeAnnotations;
        std::shared_ptr<const RaycastImportSourceResolver> sourceResolver;
        // Its whole-import lock is the one imports hold.
        std::shared_ptr<const RaycastImportSourceCache> sourceCache;
        RaycastImportTransaction importTransaction;
        RaycastJavaScriptArtifactBuilder javaScriptArtifactBuilder;
        std::shared_ptr<const StoreFileSystem> fileSystem;
        std::shared_ptr<const RaycastSourceBundleLoader> sourceBundleLoader;
        std::shared_ptr<const RaycastCommandSourceAnalyzer> commandSourceAnalyzer;
        std::shared_ptr<RaycastImportMetadataCache> metadataCache;
        const Clock* clock = nullptr;
        // The application's JavaScript host script; none when it is missing.
        std::function<std::optional<std::filesystem::path>()> hostScript;
        // Ends the JavaScript session of one imported command, if it runs.
        std::function<void(const std::string& importID, const std::string& commandName)> cancelJavaScriptSession;
        // Writes the preferences the user sets.
        std::shared_ptr<KeptFileWriter> settingsWriter = makeExtensionSettingsWriter();
    };

    explicit RaycastExtensionImportService(Collaborators collaborators);

    [[nodiscard]] std::filesystem::path importsRoot() const;

    // Resolves, analyses, builds and commits one extension under the
    // whole-import lock, and answers the written record. Fails with
    // RaycastImportError::importInProgress while another process imports.
    // Cancellation is honoured until the commit begins.
    [[nodiscard]] StoreInstalledExtension importExtension(std::string_view input, const CancellationToken& token) const;

    // The record with the runtimes' current claims on its commands and the
    // report that follows from them.
    [[nodiscard]] StoreInstalledExtension annotatedSummary(StoreInstalledExtension extension) const;

    // Fills `stagingFolder` for `finalFolder` and, when all went well, rebases
    // `extension` to the final folder.
    void writeImportFolder(StoreInstalledExtension& extension, const std::filesystem::path& stagingFolder,
                           const std::filesystem::path& finalFolder,
                           const std::optional<PreparedRaycastJavaScriptArtifacts>& artifacts) const;

    // The cached record, else the one on disk, annotated and cached; none for
    // an id that is not a valid import id or has no readable record.
    [[nodiscard]] std::optional<StoreInstalledExtension> loadImportedSummary(const std::string& importID) const;
    // Every import, newest first; an import folder whose record cannot be read comes
    // last as a damaged extension, its cause logged once.
    [[nodiscard]] std::vector<StoreInstalledExtension> loadImportedSummaries() const;
    // Removes the import folder when there is one and ends its JavaScript sessions.
    void removeImportedExtension(const std::string& importID) const;
    // The extension's and its commands' preferences, first of a name only,
    // blank labels filled from the manifest.
    [[nodiscard]] std::vector<StoreExtensionPreference> preferences(const StoreInstalledExtension& extension) const;
    [[nodiscard]] RaycastImportMetadataCache::PreferenceLabels
    manifestPreferenceLabels(const StoreInstalledExtension& extension) const;
    // The values last set, else the import's "raycast-preferences.json"; when it is
    // missing, unreadable or not an object of texts, the record's default values, and
    // without a record no values. A file that cannot be read is set aside through the
    // settings writer, which logs and tells where it was kept.
    [[nodiscard]] RaycastPreferenceValues preferenceValues(const std::string& importID) const;
    // The values last set, else the import's "raycast-preferences.json" alone; none when
    // the id is not a valid import id or the file is missing, unreadable or not an
    // object of texts. For callers that must not load the import's record again (the
    // runtimes' answers while the record is being annotated).
    [[nodiscard]] std::optional<RaycastPreferenceValues> storedPreferenceValues(const std::string& importID) const;
    // Replaces the import's "raycast-preferences.json" with `values`, private to the
    // user, never a file that could not be read: that is set aside first. Values that
    // could not be written are told through the settings writer and kept in memory,
    // where reads find them, until a later write of the import's values succeeds or
    // the import is removed.
    void writePreferenceValues(const RaycastPreferenceValues& values, const std::string& importID) const;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const;

private:
    [[nodiscard]] StoreInstalledExtension importHoldingLock(std::string_view input,
                                                            const CancellationToken& token) const;
    [[nodiscard]] StoreInstalledExtension buildAndCommit(const PreparedRaycastImportSource& source,
                                                         const CancellationToken& token) const;
    void cancelSessions(const std::string& importID, const std::vector<StoreExtensionCommand>& commands) const;
    // The folder of an import whose record did not load, as a damaged extension; none
    // for anything but a folder.
    [[nodiscard]] std::optional<StoreInstalledExtension> damagedImport(const std::string& importID) const;
    [[nodiscard]] std::filesystem::path importFolder(const std::string& importID) const;
    // The folder to name as being on the full disk: the data folder or the temporary
    // folder when what failed lies in one; empty when the error names no path.
    [[nodiscard]] std::string folderOnFullDisk(const std::system_error& error) const;

    // Preference values that could not be written, by import id.
    struct UnsavedPreferences {
        std::mutex lock;
        std::map<std::string, RaycastPreferenceValues> byImport;
    };

    Collaborators collaborators_;
    std::shared_ptr<UnsavedPreferences> unsavedPreferences_ = std::make_shared<UnsavedPreferences>();
};

} // namespace kestrovane
