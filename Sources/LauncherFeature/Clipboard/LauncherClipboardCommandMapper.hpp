#pragma once

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrovane {

class LauncherClipboardDateTexts;
struct ClipboardItemSnapshot;

// The launcher's face of the clipboard history: one command per history item,
// and the palette actions of clipboard items and colours.
namespace LauncherClipboardCommandMapper {

using Actions = std::vector<LauncherAction>;

// The item as a row of the Clipboard History scope, sectioned by the day of the
// copy against `now`; `position` in the list is its search priority. Return
// copies the item back and closes the launcher.
[[nodiscard]] LauncherCommand command(const ClipboardItemSnapshot& snapshot, std::int64_t position, WallTime now,
                                      const LauncherClipboardDateTexts& dates);

// Default actions; none where they do not apply.
// "Open Clipboard History" for the command that opens it.
[[nodiscard]] std::optional<Actions> openHistoryAction(const LauncherCommand& command);
// "Copy HEX" running the command's own copy, for colours whose copy is their hex.
[[nodiscard]] std::optional<Actions> colorDefaultAction(const LauncherCommand& command);
// "Copy to Clipboard" for clipboard texts and files (images get the general one).
[[nodiscard]] std::optional<Actions> copyAction(const LauncherCommand& command);

// Contextual actions.
// The colour in every notation (and its name when it has one), for colours; the hex
// only where the default action does not already copy it.
[[nodiscard]] std::optional<Actions> colorActions(const LauncherCommand& command);
// "Remove from History" for history items; empty for other clipboard commands.
[[nodiscard]] std::optional<Actions> removeAction(const LauncherCommand& command);

} // namespace LauncherClipboardCommandMapper
} // namespace kestrovane
