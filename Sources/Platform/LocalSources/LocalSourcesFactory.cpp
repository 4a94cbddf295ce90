/*
 * Builds the loaders behind the launcher's local results: file search, installed applications and
 * system commands. Each function returns closures that do the work when called, so building them
 * starts no scan or probe. The application loader keeps no state between calls, while the system
 * command loader keeps its first result.
 */
#include "Platform/LocalSources/LocalSourcesFactory.hpp"

#include "ApplicationsFeature/InstalledApplication.hpp"
#include "ApplicationsFeature/LauncherSystemCommandCatalog.hpp"
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchService.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/LocalSources/LiveFileFinder.hpp"
#include "Platform/LocalSources/MimeFileTypeDescriptions.hpp"
#include "Platform/LocalSources/SystemCommandEnvironmentProbe.hpp"

#include <memory>
#include <mutex>

namespace kestrovane::LocalSourcesFactory {

FileSearchDependencies fileSearch(FileSearchPreferencesClient preferences, const Clock& clock,
                                  const std::string& plocateDatabase) {
    FileSearchIgnorePolicy policy(PathResolver::homeDirectory(), std::make_shared<FileSearchIgnoreFilePatternCache>());
    auto finder = std::make_shared<LiveFileFinder>(clock, plocateDatabase);
    // The preferences are passed on without a move because the returned struct carries them too.
    auto service = std::make_shared<const FileSearchService>(preferences, FileSearchPipeline(finder, std::move(policy)),
                                                             liveFileTypeDescriptionClient());
    // The closure shares ownership of the service, so the search stays usable after this function
    // has returned.
    return {
        .preferences = preferences,
        .search = [service](const std::string& query,
                            const CancellationToken& token) { return service->launcherCommands(query, token); },
    };
}

std::function<std::vector<LauncherCommand>()> loadApplicationCommands() {
    return [] {
        std::vector<InstalledApplication> applications;
        for (const auto& application : DesktopApplicationCatalog::scan(XdgEnvironment::fromProcessEnvironment())) {
            // Fields are copied one by one into the feature's own type; the executable name and
            // the file stem are computed from the entry.
            applications.push_back({
                .path = application.path,
                .desktopFileID = application.desktopFileID,
                .localizedName = application.localizedName,
                .name = application.name,
                .executableName = application.executableName(),
                .fileStem = application.fileStem(),
                .genericName = application.genericName,
                .keywords = application.keywords,
            });
        }
        return InstalledApplicationMapper::commands(applications);
    };
}

std::function<std::vector<LauncherCommand>()> loadSystemCommands() {
    // A once_flag cannot be copied, but a std::function must be. Holding both members behind a
    // shared_ptr lets copies of the loader share one flag and one list.
    struct Built {
        std::once_flag once;
        std::vector<LauncherCommand> commands;
    };
    auto built = std::make_shared<Built>();
    return [built] {
        // Callers arriving during the first probe wait for it to finish. If the probe throws, the
        // flag stays unset and the next call tries again.
        std::call_once(built->once, [&built] {
            built->commands = LauncherSystemCommandCatalog::commands(probeSystemCommandEnvironment());
        });
        // Returned by value, so a caller that changes its list leaves the stored one alone.
        return built->commands;
    };
}

} // namespace kestrovane::LocalSourcesFactory
