#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <exception>
#include <string>

namespace kestrovane {

class LauncherCommand;
struct CommandDetailDocument;
struct StoreExtensionCommand;
struct StoreInstalledExtension;

// The launcher row that starts an import and the documents the panel shows
// while it runs, after it succeeded and after it failed. Reads nothing from disk.
namespace RaycastImportPresentationFactory {

// The row "Import Raycast Extension" for an input the normaliser accepted; the
// input is used as given, blanks included.
[[nodiscard]] LauncherCommand importCommand(const std::string& input);
[[nodiscard]] CommandDetailDocument importingDetail(const std::string& input);
[[nodiscard]] CommandDetailDocument importResultDetail(const StoreInstalledExtension& extension);
// `now` makes the document's id, so that two failures of one input differ.
[[nodiscard]] CommandDetailDocument importFailureDetail(const std::string& input, const std::exception& error,
                                                        WallTime now);
[[nodiscard]] std::string commandSummaryLine(const StoreExtensionCommand& command);

} // namespace RaycastImportPresentationFactory
} // namespace kestrovane
