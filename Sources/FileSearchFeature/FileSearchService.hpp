#pragma once

#include "FileSearchFeature/FileSearchMatch.hpp"
#include "FileSearchFeature/FileSearchPipeline.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileTypeDescriptionClient.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class CancellationToken;
class LauncherCommand;

// The file search as the launcher uses it: the user's preferences read afresh for each
// search, nothing for a disabled search or a query under two characters, and each
// found path described as a match. Blocking; never throws.
class FileSearchService {
public:
    static constexpr std::size_t launcherResultLimit = 8;

    FileSearchService(FileSearchPreferencesClient preferences, FileSearchPipeline pipeline,
                      FileTypeDescriptionClient fileTypes);

    [[nodiscard]] std::vector<FileSearchMatch> search(std::string_view query, std::size_t limit,
                                                      const CancellationToken& token) const;
    [[nodiscard]] FileSearchMatch match(const std::string& path) const;
    // The launcher's file rows: at most eight matches, best first, mapped with the
    // query as the launcher passed it.
    [[nodiscard]] std::vector<LauncherCommand> launcherCommands(std::string_view query,
                                                                const CancellationToken& token) const;

private:
    FileSearchPreferencesClient preferences_;
    FileSearchPipeline pipeline_;
    FileTypeDescriptionClient fileTypes_;
};

} // namespace kestrovane
