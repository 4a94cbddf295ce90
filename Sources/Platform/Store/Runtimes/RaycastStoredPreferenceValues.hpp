#pragma once

#include "Platform/Store/Import/RaycastImportMetadataFiles.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class RaycastExtensionImportService;

// The preference values the runtimes read for an import: its
// "raycast-preferences.json", none when the id is not a valid import id or the
// file is missing, unreadable or not an object of texts.
[[nodiscard]] std::optional<RaycastPreferenceValues>
storedPreferenceValues(const RaycastExtensionImportService& importService, const std::string& importID);

// The stored values, else the defaults of the import's record, else nothing.
[[nodiscard]] RaycastPreferenceValues
storedOrDefaultPreferenceValues(const RaycastExtensionImportService& importService, const std::string& importID);

} // namespace kestrovane
