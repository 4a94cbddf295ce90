#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <vector>

// The palette actions of extension items, imported commands and store commands.
namespace kestrovane::LauncherStoreActions {

using Actions = std::vector<LauncherAction>;
// Whether an imported command opens in its native view.
using CanOpenNatively = std::function<bool(const StoreExtensionCommandRequest&)>;

// The Return action of an extension item, an imported command, an import or
// install, or the store; none for other commands. Items of the plain JavaScript
// runtime get an empty list: they have no Return action at all.
[[nodiscard]] std::optional<Actions> defaultActions(const LauncherCommand& command,
                                                    const CanOpenNatively& canOpenNatively);

// "Import Extension From Clipboard" for an entry of the store catalogue, in a
// section of its own; empty for other commands.
[[nodiscard]] Actions importFromClipboardAction(const LauncherCommand& command);

} // namespace kestrovane::LauncherStoreActions
