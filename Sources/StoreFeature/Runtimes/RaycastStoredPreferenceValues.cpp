/*
 * Reads one import's preference file straight from disk and decodes it, with no call that loads
 * the import's record.
 */
#include "StoreFeature/Runtimes/RaycastStoredPreferenceValues.hpp"

#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/StoreImportID.hpp"

namespace kestrovane {

std::optional<RaycastPreferenceValues> storedPreferenceValues(const RaycastExtensionImportService& importService,
                                                              const std::string& importID) {
    // The id becomes a folder name in the path below, so it is checked before it is joined.
    if (!isValidImportID(importID)) {
        return std::nullopt;
    }
    const auto text = readWholeFile(importService.importsRoot() / importID / raycastPreferencesFileName);
    return text ? decodedPreferenceValues(*text) : std::nullopt;
}

} // namespace kestrovane
