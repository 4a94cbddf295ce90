#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrovane {

class CancellationToken;
class CommandCatalog;

// Ranks the root catalogue and filters command-scope lists for a typed query.
// Pure; a cancelled token (none means never cancelled) stops the walk early.
namespace CommandScorer {

// Commands matching every query token, best first: total score, then category
// order, priority (smaller first), localized case-insensitive title, id, and input
// order. A blank query keeps every command in that order without the score.
[[nodiscard]] std::vector<LauncherCommand> rank(const std::vector<LauncherCommand>& commands, std::string_view query,
                                                const CancellationToken* token = nullptr);

// The same ranking over the catalogue followed by `further`, as positions in the
// two one after the other (`further`'s first is the catalogue's size), so the
// catalogue is never copied; titles of catalogue commands compare through its
// prepared title order.
[[nodiscard]] std::vector<std::uint32_t> rank(const CommandCatalog& catalog,
                                              const std::vector<LauncherCommand>& further, std::string_view query,
                                              const CancellationToken* token);

// The commands matching every query token, in their own order; all of them for a
// blank query.
[[nodiscard]] std::vector<LauncherCommand> filter(const std::vector<LauncherCommand>& commands, std::string_view query,
                                                  const CancellationToken* token = nullptr);

} // namespace CommandScorer
} // namespace kestrovane
