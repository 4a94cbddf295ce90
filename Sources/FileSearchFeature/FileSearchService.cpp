/*
 * Answers a typed query with described matches or with launcher commands. search loads the
 * preferences, refuses disabled or too short queries, lets the pipeline find and rank the paths,
 * and has match describe each one from its text and a stat call. launcherCommands runs the same
 * search with its own limit and maps each match in rank order.
 */
#include "FileSearchFeature/FileSearchService.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <sys/stat.h>

#include <filesystem>

namespace kestrovane {

namespace paths = file_search_paths;

FileSearchService::FileSearchService(FileSearchPreferencesClient preferences, FileSearchPipeline pipeline,
                                     FileTypeDescriptionClient fileTypes)
    : preferences_(std::move(preferences)), pipeline_(std::move(pipeline)), fileTypes_(std::move(fileTypes)) {}

std::vector<FileSearchMatch> FileSearchService::search(std::string_view query, std::size_t limit,
                                                       const CancellationToken& token) const {
    // Loaded anew for each search, so a saved change counts from the next one, while a running
    // search keeps the values it began with.
    const auto preferences = preferences_.load();
    if (!preferences.isEnabled) {
        return {};
    }
    const auto trimmed = text::trimmed(query);
    // The length is taken after trimming and in graphemes, so one letter of several bytes
    // surrounded by spaces is still too short.
    if (text::graphemeCount(trimmed) < 2) {
        return {};
    }
    const auto found = pipeline_.search(trimmed, limit, preferences, token);
    // A cancellation that comes after the ranking is caught here, before a stat call is spent on
    // each match.
    if (token.isCancelled()) {
        return {};
    }
    std::vector<FileSearchMatch> matches;
    matches.reserve(found.size());
    for (const auto& path : found) {
        matches.push_back(match(path));
    }
    return matches;
}

FileSearchMatch FileSearchService::match(const std::string& path) const {
    const auto& home = pipeline_.ignorePolicy().homeDirectory();
    FileSearchMatch result{
        .path = path,
        .name = std::string(paths::lastComponent(path)),
        .parentPath = paths::abbreviatingHome(paths::parent(path), home),
        .pathExtension = {},
        .kind = FileSearchFileKind{},
    };
    // "archive.tar.gz" gives "gz"; ".bashrc" has no extension, and "name." has just the dot, so
    // both leave the field empty.
    if (const auto extension = std::filesystem::path(result.name).extension().string(); extension.size() > 1) {
        result.pathExtension = extension.substr(1);
    }
    struct stat info {};
    // An item that vanished since the search is still returned, as a file without a type
    // description.
    if (::stat(path.c_str(), &info) != 0) {
        return result;
    }
    // stat follows links, so a link to a folder is shown as a folder, although the pipeline
    // filtered it as a file.
    if (S_ISDIR(info.st_mode)) {
        result.kind = FileSearchFolderKind{};
    } else if (fileTypes_.describe) {
        result.kind = FileSearchFileKind{fileTypes_.describe(path)};
    }
    return result;
}

std::vector<LauncherCommand> FileSearchService::launcherCommands(std::string_view query,
                                                                 const CancellationToken& token) const {
    std::vector<LauncherCommand> commands;
    const auto matches = search(query, launcherResultLimit, token);
    for (std::size_t index = 0; index < matches.size(); ++index) {
        // The mapper gets the query as typed, not the trimmed one, and the index as the match's
        // rank, 0 being the best.
        commands.push_back(LauncherFileSearchResultMapper::command(matches[index], query, index));
    }
    return commands;
}

} // namespace kestrovane
