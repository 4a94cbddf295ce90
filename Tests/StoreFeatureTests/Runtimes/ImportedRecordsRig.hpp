#pragma once

#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"
#include "Support/TestFiles.hpp"

#include <memory>
#include <string>

namespace kestrovane::test {

// Import records written straight into an import service's imports root, for
// the runtimes that read them back through the service.
struct ImportedRecordsRig {
    ImportServiceRig imports;
    std::shared_ptr<const RaycastExtensionImportService> service =
        std::make_shared<RaycastExtensionImportService>(imports.service());

    [[nodiscard]] std::filesystem::path folder(const std::string& importID) const {
        return imports.importsRoot() / importID;
    }

    void add(StoreInstalledExtension extension) {
        extension.importDirectory = folder(extension.id).string();
        writeImportRecord(extension, folder(extension.id));
    }

    void storePreferences(const std::string& importID, const std::string& text) {
        writeFile(folder(importID) / std::string(raycastPreferencesFileName), text);
    }
};

} // namespace kestrovane::test
