#pragma once

#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class RaycastExtensionImportService;

// The import's "raycast-preferences.json" alone, none when the id is not a
// valid import id or the file is missing, unreadable or not an object of texts.
// For callers that must not load the import's record again (the runtimes'
// answers while the record is being annotated); others ask the import
// service's preferenceValues.
[[nodiscard]] std::optional<RaycastPreferenceValues>
storedPreferenceValues(const RaycastExtensionImportService& importService, const std::string& importID);

} // namespace kestrovane
