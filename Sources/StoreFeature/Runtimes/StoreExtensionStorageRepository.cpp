/*
 * Keeps each import's keys and values in a JSON file that is read again on every call, so what
 * another process wrote shows at the next read. Reads are lenient and give an empty map for bytes
 * they cannot use. `setValue` and `removeValue` hand a small edit to `change`, which reads, edits
 * and rewrites the whole object under the mutex and then the file's lock, in that order. `clear`
 * takes the same locks but never parses.
 */
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/KeptFileWriter.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/Runtimes/LocalStorageLock.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace kestrovane {
namespace {

constexpr auto storageFileName = "local-storage.json";

// The file's object; none when its bytes are not one.
std::optional<nlohmann::json> decodedObject(const std::optional<std::string>& bytes) {
    // A missing file counts as an empty object, so a first `setValue` has something to add to. A
    // file of zero bytes is different: it does not parse and gives none.
    if (!bytes) {
        return nlohmann::json::object();
    }
    // The `false` turns parse exceptions off; bad text comes back as a discarded value instead.
    auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::string textOf(const nlohmann::json& value) {
    // `dump` would keep the quotes of a string, so strings are taken out directly: "5" and the
    // number 5 both read as 5.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

StoreExtensionStorageRepository::StoreExtensionStorageRepository(std::filesystem::path importsRoot,
                                                                 std::shared_ptr<const StoreFileSystem> fileSystem,
                                                                 std::shared_ptr<const LocalStorageLock> lock,
                                                                 std::shared_ptr<KeptFileWriter> writer)
    : importsRoot_(std::move(importsRoot)), fileSystem_(std::move(fileSystem)), lock_(std::move(lock)),
      writer_(std::move(writer)) {}

std::filesystem::path StoreExtensionStorageRepository::storageURL(const std::string& importID) const {
    // Checked before the join because the id becomes part of a path, and joining an absolute path
    // would replace the root.
    if (!isValidImportID(importID)) {
        throw std::invalid_argument("Invalid import id: " + importID);
    }
    return importsRoot_ / importID / storageFileName;
}

std::map<std::string, std::string> StoreExtensionStorageRepository::values(const std::string& importID) const {
    const auto path = storageURL(importID);
    const std::lock_guard guard(serial_);
    const auto object = decodedObject(fileSystem_->fileExists(path) ? readFileIfPresent(path) : std::nullopt);
    std::map<std::string, std::string> values;
    if (object) {
        for (const auto& [key, value] : object->items()) {
            values.emplace(key, textOf(value));
        }
    }
    return values;
}

std::optional<std::string> StoreExtensionStorageRepository::value(const std::string& key,
                                                                  const std::string& importID) const {
    // No lock here: `values` takes `serial_` itself, and a std::mutex must not be locked twice by
    // one thread.
    auto all = values(importID);
    const auto found = all.find(key);
    return found == all.end() ? std::nullopt : std::optional(std::move(found->second));
}

template <typename Change>
void StoreExtensionStorageRepository::change(const std::string& importID, Change&& change) const {
    const auto path = storageURL(importID);
    const std::lock_guard guard(serial_);
    createPrivateDirectories(path.parent_path());
    // Held until the function returns. Reading before this point could overwrite a change made by
    // another holder of the lock.
    const auto hold = lock_->acquire(path);
    auto object = decodedObject(readFileIfPresent(path));
    if (!object) {
        throw StoreExtensionStorageCorruptError(
            path.string() + " is not valid JSON; clear this extension's LocalStorage to start again.");
    }
    change(*object);
    if (const auto failure = writer_->write(path, writeJson(*object, JsonLayout::pretty))) {
        throw std::runtime_error(failure->reason);
    }
}

void StoreExtensionStorageRepository::setValue(const std::string& value, const std::string& key,
                                               const std::string& importID) const {
    // The value is stored as a JSON string, so setting "5" over a number 5 changes the entry's
    // type.
    change(importID, [&](nlohmann::json& object) { object[key] = value; });
}

void StoreExtensionStorageRepository::removeValue(const std::string& key, const std::string& importID) const {
    // Removing from an import without a file leaves a new file with an empty object.
    change(importID, [&](nlohmann::json& object) { object.erase(key); });
}

void StoreExtensionStorageRepository::clear(const std::string& importID) const {
    const auto path = storageURL(importID);
    const std::lock_guard guard(serial_);
    // Without a folder there is nothing to delete, and unlike `change` this must not create one.
    if (!fileSystem_->directoryExists(path.parent_path())) {
        return;
    }
    const auto hold = lock_->acquire(path);
    if (fileSystem_->fileExists(path)) {
        fileSystem_->removeItem(path);
    }
}

} // namespace kestrovane
