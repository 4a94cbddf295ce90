#pragma once

#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <optional>
#include <vector>

namespace kestrovane {

// Why the native mode names nothing to ask: no imported extension has its import id,
// or that extension has no command of its command id. Nothing when both exist.
[[nodiscard]] std::optional<CommandLineBridgeError>
missingNativeTarget(const std::vector<StoreInstalledExtension>& installed, const CommandLineNativeExtension& target);

} // namespace kestrovane
