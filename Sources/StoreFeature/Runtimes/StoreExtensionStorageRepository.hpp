#pragma once

#include "StoreFeature/StoreKeptFiles.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace kestrovane {

class LocalStorageLock;
class StoreFileSystem;

// The import's "local-storage.json" holds something other than a JSON object.
class StoreExtensionStorageCorruptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The LocalStorage values of each import, one JSON object per import in
// "<imports root>/<import id>/local-storage.json", shared with the JavaScript
// host. Values the host wrote that are not texts are read as their JSON text
// and keep their JSON type when another key changes. Changes hold the file's
// LocalStorageLock and replace the file atomically (0600, folders 0700) through
// the extension data's writer, which logs and tells why one could not be;
// inside the process every operation runs one at a time. Nothing is cached.
// Import ids that are not valid throw std::invalid_argument before any path is built.
class StoreExtensionStorageRepository {
public:
    StoreExtensionStorageRepository(std::filesystem::path importsRoot,
                                    std::shared_ptr<const StoreFileSystem> fileSystem,
                                    std::shared_ptr<const LocalStorageLock> lock,
                                    std::shared_ptr<KeptFileWriter> writer = makeExtensionDataWriter());

    [[nodiscard]] std::filesystem::path storageURL(const std::string& importID) const;

    // Empty for a missing file and for one that is not a JSON object; throws
    // std::system_error when the file cannot be read.
    [[nodiscard]] std::map<std::string, std::string> values(const std::string& importID) const;
    [[nodiscard]] std::optional<std::string> value(const std::string& key, const std::string& importID) const;
    // Both write the file, also when nothing changed. They throw
    // StoreExtensionStorageCorruptError for a file that is not a JSON object,
    // which is left as it is, std::runtime_error saying why the file could not be
    // written (the change is not kept then: the caller hears it failed), and
    // std::system_error or LocalStorageLockBusyError.
    void setValue(const std::string& value, const std::string& key, const std::string& importID) const;
    void removeValue(const std::string& key, const std::string& importID) const;
    // Deletes the file, whatever it holds; the folder stays.
    void clear(const std::string& importID) const;

private:
    template <typename Change> void change(const std::string& importID, Change&& change) const;

    std::filesystem::path importsRoot_;
    std::shared_ptr<const StoreFileSystem> fileSystem_;
    std::shared_ptr<const LocalStorageLock> lock_;
    std::shared_ptr<KeptFileWriter> writer_;
    mutable std::mutex serial_;
};

} // namespace kestrovane
