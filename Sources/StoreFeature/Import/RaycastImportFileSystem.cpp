/*
 * Binds the five operations of an import folder swap to a StoreFileSystem, each forwarding its
 * paths to one method.
 */
#include "StoreFeature/Import/RaycastImportFileSystem.hpp"

#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {

RaycastImportFileSystem RaycastImportFileSystem::live(std::shared_ptr<const StoreFileSystem> fileSystem) {
    // Each function holds its own shared pointer, so the file system stays alive as long as any
    // copy of these functions does. The designators must keep the struct's declaration order.
    return {
        .itemExists = [fileSystem](const Path& path) { return fileSystem->fileExists(path); },
        .createDirectory = [fileSystem](const Path& folder) { fileSystem->createDirectory(folder); },
        .copyItem = [fileSystem](const Path& source,
                                 const Path& destination) { fileSystem->copyItem(source, destination); },
        .moveItem = [fileSystem](const Path& source,
                                 const Path& destination) { fileSystem->moveItem(source, destination); },
        .removeItem = [fileSystem](const Path& path) { fileSystem->removeItem(path); },
    };
}

} // namespace kestrovane
