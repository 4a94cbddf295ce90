#pragma once

#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "Platform/FileSearch/PlocateFileFinder.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

class CancellationToken;
class Clock;
class LauncherCommand;

// The launcher's local sources, built once by the composition root. Each loader
// blocks; call it off the main thread.
namespace LocalSourcesFactory {

struct FileSearchDependencies {
    FileSearchPreferencesClient preferences;
    // The file rows for a query: none when file search is off, the trimmed query is
    // shorter than two characters, or the token is cancelled (which stops the finder).
    std::function<std::vector<LauncherCommand>(const std::string& query, const CancellationToken& token)> search;
};

// `clock` must outlive what is returned.
[[nodiscard]] FileSearchDependencies
fileSearch(FileSearchPreferencesClient preferences, const Clock& clock,
           const std::string& plocateDatabase = PlocateFileFinder::defaultDatabase);

// Scans the desktop's application entries afresh on every call.
[[nodiscard]] std::function<std::vector<LauncherCommand>()> loadApplicationCommands();

// The built-in system commands for the running desktop, probed on first use and
// the same list on every later call.
[[nodiscard]] std::function<std::vector<LauncherCommand>()> loadSystemCommands();

} // namespace LocalSourcesFactory
} // namespace kestrovane
