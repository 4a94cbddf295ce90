/*
 * Runs a set, a remove and a read against a storage file holding the raw input. The JSON parsed
 * before the set is the reference: each step is compared with the file's state before it, so the
 * steps depend on their order. When the set is refused, the check ends after making sure that the
 * file and its readable values are unchanged.
 */
#include "FuzzChecks.hpp"

#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace kestrovane::fuzz {
namespace {

constexpr auto setKey = "kestrovane-set";
constexpr auto setValue = "a/b \xc3\xbc";

// Every member of `before` but `except` is in `after` with the same JSON value.
bool keepsOthers(const nlohmann::json& before, const nlohmann::json& after, const std::string& except) {
    // The comparison runs one way, so members found only in `after` pass. The set key is skipped
    // in both uses, as the set itself may add or replace it.
    for (const auto& [key, value] : before.items()) {
        if (key != except && key != setKey && (!after.contains(key) || after.at(key) != value)) {
            return false;
        }
    }
    return true;
}

} // namespace

// A local-storage.json of any bytes, then a set, a remove and a read, as the
// static LocalStorage actions do them.
void checkExtensionLocalStorage(Input input) {
    const std::filesystem::path root = scratchFolder() + "/local-storage";
    const StoreExtensionStorageRepository repository(root, std::make_shared<LiveStoreFileSystem>(),
                                                     std::make_shared<LiveLocalStorageLock>());
    const auto file = repository.storageURL("imp");
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner scope closes the stream, which flushes the bytes before the file is read
        // below.
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    const auto bytes = fileText(file);
    const auto before = nlohmann::json::parse(bytes, nullptr, false);
    // Valid JSON is not enough: [1] parses but counts as undecodable here, because the storage
    // must be an object.
    const bool decodable = !before.is_discarded() && before.is_object();

    // Stays false when one of the two expected exceptions is caught; any other exception leaves
    // the check and counts as a failure.
    bool set = false;
    try {
        repository.setValue(setValue, setKey, "imp");
        set = true;
    } catch (const StoreExtensionStorageCorruptError&) {
        require(!decodable, "only a file that is not an object is refused");
    } catch (const std::invalid_argument&) {
        require(decodable, "a refused file is refused as such"); // a number JSON text cannot hold
    }
    if (!set) {
        require(fileText(file) == bytes, "a file that could not be changed stays byte for byte");
        require(repository.values("imp").size() == (decodable ? before.size() : 0),
                "what cannot be changed still reads as before");
        return;
    }
    require(repository.value(setKey, "imp") == setValue, "a set value reads back");
    // This parse has no switch against exceptions, so invalid JSON written by the repository
    // throws here.
    const auto afterSet = nlohmann::json::parse(fileText(file));
    require(keepsOthers(before, afterSet, setKey), "a set keeps the other members' JSON values");

    // Objects in nlohmann::json are sorted by key, so {"b":1,"a":"x"} loses "a". For an empty
    // object the name is one that was not there, which tests removing a missing key.
    const std::string removed = before.empty() ? std::string("absent") : before.begin().key();
    repository.removeValue(removed, "imp");
    const auto afterRemove = nlohmann::json::parse(fileText(file));
    require(!afterRemove.contains(removed), "a removed key is gone");
    require(keepsOthers(afterSet, afterRemove, removed), "a remove keeps the other members' JSON values");
    for (const auto& [key, value] : repository.values("imp")) {
        // Throws if the repository lists a key the file lacks. A stored "x" must read as x, and a
        // stored 1 as the text 1.
        const auto& stored = afterRemove.at(key);
        require(value == (stored.is_string() ? stored.get<std::string>() : stored.dump()),
                "values read as their text or their JSON text");
    }
}

} // namespace kestrovane::fuzz
