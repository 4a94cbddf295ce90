#pragma once

#include "StoreFeature/StoreExtensionCommand.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Imported commands the host cannot run. Their runtime says so and why, so that
// no row offers them as runnable and opening one explains instead of starting it.
namespace RaycastCommandBlocks {

inline constexpr std::string_view blockedStatus = "native-runtime-blocked";

// The runtime of a command that cannot run here; `reason` is one sentence.
[[nodiscard]] ExtensionRuntimeDescriptor blocked(std::string reason);
// Why a command's mode cannot run here: the host shows no menu-bar commands.
[[nodiscard]] std::optional<std::string> modeReason(const StoreExtensionCommand& command);
// Why the record alone says a command cannot run: its mode, or no entry file (in the
// words the import gave, when it told more than that the file is missing).
[[nodiscard]] std::optional<std::string> recordReason(const StoreExtensionCommand& command);
// Why a command whose entry file `entryFile` (relative to the package) is a link out
// of the package cannot run.
[[nodiscard]] std::string entryOutsideReason(const std::string& entryFile);
// Why a command whose bundle uses the host's unavailable `interfaces` or the
// macOS-only `packages` cannot run; none when it uses neither. Needing macOS is
// the reason given where it applies: nothing on Linux can stand in for it.
[[nodiscard]] std::optional<std::string> bundleReason(const std::vector<std::string>& interfaces,
                                                      const std::vector<std::string>& packages);
// The reason a command's runtime gives for not running it; none for a command that runs or has no runtime.
[[nodiscard]] std::optional<std::string> reason(const StoreExtensionCommand& command);
// "<title> cannot run here: <reason>"
[[nodiscard]] std::string sentence(const StoreExtensionCommand& command, const std::string& reason);

} // namespace RaycastCommandBlocks

// Opening an imported command that cannot run here.
class RaycastCommandBlockedError final : public std::runtime_error {
public:
    explicit RaycastCommandBlockedError(const std::string& sentence);
};

} // namespace kestrovane
