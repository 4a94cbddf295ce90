#pragma once

#include "LauncherFeature/Search/VisibleCommandsSnapshot.hpp"

#include <string_view>
#include <vector>

namespace kestrovane {

class CancellationToken;

// The pure function at the end of every search: ranks, de-duplicates, orders by
// usage and sections the launcher's list. The catalogue commands a query names
// exactly (their folded title) lead the ranked commands, ahead of the usage order.
// A cancelled token gives an empty result.
namespace LauncherVisibleCommandsBuilder {

[[nodiscard]] VisibleCommandsResult build(const VisibleCommandsSnapshot& snapshot,
                                          const CancellationToken* token = nullptr);

// A stable sort by usage count, higher first; commands without a count count 0.
[[nodiscard]] std::vector<LauncherCommand> orderByUsage(std::vector<LauncherCommand> commands,
                                                        const LauncherUsageCounts& usageCounts);

// The sections of a list: scope sections inside a scope, results then files for a
// query, one section per category (in order of first appearance) for a blank one.
[[nodiscard]] std::vector<CommandSection> sections(const CommandList& commands, std::string_view query,
                                                   bool isScopeOpen);

// One section per trimmed section title, in order of first appearance.
[[nodiscard]] std::vector<CommandSection> scopeSections(const CommandList& commands);

} // namespace LauncherVisibleCommandsBuilder
} // namespace kestrovane
