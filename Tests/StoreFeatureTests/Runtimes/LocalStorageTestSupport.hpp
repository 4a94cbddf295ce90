/*
 * Builds a local storage repository over a throwaway folder and hands out handlers for tests. Each
 * call to handler() makes a new handler, but they share the one repository and the one effects
 * list, so a test can inspect both after a handler has run.
 */
#pragma once

#include "StoreFeature/Runtimes/RaycastLocalStorageRuntimeHandler.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceTestSupport.hpp"
#include "Support/SmallDisk.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/Store/InMemoryLocalStorageLock.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrovane::test {

// A repository under a temporary imports root, writing to a disk that can fill up,
// and a handler whose pasteboard and desktop effects are recorded (recordingEffectRunner).
struct LocalStorageRig {
    // Members are initialized in the order they are declared, so this order matters: the imports
    // root is built from the temporary folder, the writer from the disk, and the repository from
    // the root, file system and writer.
    TemporaryDirectory temporary;
    std::filesystem::path importsRoot = temporary.path() / "raycast-imports";
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<DiskStoreFileSystem>();
    SmallDisk disk;
    std::shared_ptr<KeptFileWriter> writer = makeExtensionDataWriter(disk.writer());
    std::shared_ptr<StoreExtensionStorageRepository> repository = std::make_shared<StoreExtensionStorageRepository>(
        importsRoot, fileSystem, std::make_shared<InMemoryLocalStorageLock>(), writer);
    std::vector<std::string> effects;

    RaycastLocalStorageRuntimeHandler handler() {
        return {.localStorageRepository = repository, .effects = recordingEffectRunner(effects)};
    }

    std::filesystem::path storageFile(const std::string& importID = "imp") const {
        return importsRoot / importID / "local-storage.json";
    }
};

} // namespace kestrovane::test
