#pragma once

#include "StoreFeature/StoreFileSystem.hpp"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The listings of the store's file system, straight over std::filesystem, as
// StoreFileSystem describes them: every implementation lists the same way.
namespace kestrovane::StoreDirectoryListing {

// The folder's immediate entries, in the order the system lists them; throws
// std::filesystem_error.
[[nodiscard]] std::vector<std::filesystem::path> contents(const std::filesystem::path& folder,
                                                          StoreListingOptions options);

// Everything below `root`, depth first (StoreFileSystem::enumerateItems).
[[nodiscard]] std::vector<std::filesystem::path> items(const std::filesystem::path& root, StoreListingOptions options,
                                                       std::optional<int> maximumDepth,
                                                       const std::set<std::string>& skippedFolderNames);

} // namespace kestrovane::StoreDirectoryListing
