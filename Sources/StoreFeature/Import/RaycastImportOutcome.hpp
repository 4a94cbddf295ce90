#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What an import that went through brought in, as the user is told of it: an
// extension some of whose commands cannot run is imported with the rest, and
// the sentence that ends the import names each one that cannot, and why.
namespace RaycastImportOutcome {

// "<title> cannot run here: <reason>" for each command that cannot run, in the
// extension's order.
[[nodiscard]] std::vector<std::string> unrunnableCommands(const StoreInstalledExtension& extension);

// "<verb> <title>" when every command can run; otherwise that, then which of its
// commands cannot run and why ("Imported Notes, but 1 of its 3 commands cannot run.
// Search cannot run here: ...").
[[nodiscard]] std::string message(std::string_view verb, const StoreInstalledExtension& extension);

} // namespace RaycastImportOutcome
} // namespace kestrovane
