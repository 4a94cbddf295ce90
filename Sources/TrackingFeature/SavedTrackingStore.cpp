/*
 * Keeps the saved packages of one provider as a JSON array under a single key of the defaults
 * store. No list is cached: reads go through load, and changes load the list, edit a copy and hand
 * both to write, which replaces the whole value. The StoredList from load must reach write,
 * because it carries the stored data that could not be read and has to survive the change.
 * Failures come back as values of SavedTrackingFailure.
 */
#include "TrackingFeature/SavedTrackingStore.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace kestrovane {

// What load found under the key, passed on to write so that a change to the packages does not
// erase entries this code cannot decode.
struct SavedTrackingStore::StoredList {
    std::vector<SavedTrackingPackage> packages;
    // Elements that did not decode, kept as stored.
    std::vector<nlohmann::json> unreadableElements;
    // The key holds something that is no JSON array; it is moved aside before a write.
    bool valueUnreadable = false;
};

SavedTrackingStore::SavedTrackingStore(UserDefaultsStore& store, const Clock& clock, std::string key,
                                       std::string providerID)
    : store_(&store), clock_(&clock), key_(std::move(key)), providerID_(std::move(providerID)) {}

// The number is normalized before it enters the id, so lookups must build their id here too rather
// than join the raw number.
std::string SavedTrackingStore::savedPackageID(std::string_view providerID, std::string_view trackingNumber) {
    return std::string(providerID) + ":" + TrackingNumberParser::normalizedTrackingNumber(trackingNumber);
}

SavedTrackingStore::StoredList SavedTrackingStore::load() const {
    StoredList stored;
    // A missing key is just an empty list; only a key that is present but holds no array is marked
    // unreadable.
    if (!store_->contains(key_)) {
        return stored;
    }
    const auto value = store_->jsonDataValue(key_);
    if (!value || !value->is_array()) {
        stored.valueUnreadable = true;
        return stored;
    }
    for (const auto& element : *value) {
        // Decoding is guarded per element, so one bad entry does not hide the rest.
        try {
            auto package = decodedSavedTrackingPackage(element);
            if (!package.id.empty() && package.provider == providerID_ && !package.trackingNumber.empty()) {
                stored.packages.push_back(std::move(package));
            }
        } catch (const JsonDecodingError&) {
            stored.unreadableElements.push_back(element);
        }
    }
    // Most recently updated first; equal times keep their stored order.
    std::stable_sort(stored.packages.begin(), stored.packages.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.updatedAt > rhs.updatedAt; });
    return stored;
}

// Writes the given packages first and the undecoded elements after them. The packages held in the
// StoredList itself are not written, so the caller must pass the full list it wants kept.
std::optional<SavedTrackingFailure> SavedTrackingStore::write(const StoredList& stored,
                                                              const std::vector<SavedTrackingPackage>& packages) const {
    try {
        std::string text = "[";
        for (const auto& package : packages) {
            // A length above 1 means something follows the opening bracket, so a comma is needed.
            // The second loop uses the same test, which also covers an empty package list.
            text += text.size() > 1 ? "," : "";
            text += encodedSavedTrackingPackage(package);
        }
        for (const auto& element : stored.unreadableElements) {
            text += text.size() > 1 ? "," : "";
            text += writeJson(element, JsonLayout::compact);
        }
        text += ']';
        // The old value is copied aside before the key is overwritten. If that copy throws, the
        // catch below returns first and the key keeps its old value.
        if (stored.valueUnreadable) {
            const auto asideKey = key_ + ".unreadable";
            // Raw data is copied as it is; a value that is not held as data is copied as JSON.
            if (auto data = store_->dataValue(key_)) {
                store_->setData(asideKey, *data);
            } else if (auto json = store_->jsonValue(key_)) {
                store_->setJson(asideKey, *json);
            }
        }
        store_->setData(key_, std::vector<std::uint8_t>(text.begin(), text.end()));
        return std::nullopt;
    } catch (const std::exception&) {
        return SavedTrackingFailure::writeFailed;
    }
}

std::vector<SavedTrackingPackage> SavedTrackingStore::packages() const {
    return load().packages;
}

std::optional<SavedTrackingPackage>
SavedTrackingStore::packageForTrackingNumber(std::string_view trackingNumber) const {
    const auto id = savedPackageID(providerID_, trackingNumber);
    // The loop's range is a member of the temporary list, which keeps that whole list alive until
    // the loop ends, so the match can be moved out.
    for (auto& package : load().packages) {
        if (package.id == id) {
            return std::move(package);
        }
    }
    return std::nullopt;
}

// Adds a package or replaces the one with the same id. A replacement keeps its createdAt, but its
// number, display number and name come from this call alone, so saving without a name clears an
// earlier one.
SavedTrackingChange SavedTrackingStore::save(std::string_view trackingNumber, std::string_view displayTrackingNumber,
                                             const std::optional<std::string>& name) const {
    const auto id = savedPackageID(providerID_, trackingNumber);
    const auto now = clock_->wallNow();
    const auto stored = load();
    const auto existing = std::find_if(stored.packages.begin(), stored.packages.end(),
                                       [&](const auto& package) { return package.id == id; });
    SavedTrackingPackage package{
        .id = id,
        .provider = providerID_,
        .trackingNumber = std::string(trackingNumber),
        .displayTrackingNumber = std::string(displayTrackingNumber),
        .name = name ? nonEmptyTrimmed(*name) : std::nullopt,
        .createdAt = existing == stored.packages.end() ? now : existing->createdAt,
        .updatedAt = now,
    };
    // The saved package goes first, and every old entry with its id is left out, so the id occurs
    // once in the result.
    std::vector<SavedTrackingPackage> packages{package};
    std::copy_if(stored.packages.begin(), stored.packages.end(), std::back_inserter(packages),
                 [&](const auto& other) { return other.id != id; });
    if (auto failure = write(stored, packages)) {
        return *failure;
    }
    return package;
}

SavedTrackingChange SavedTrackingStore::rename(std::string_view id, std::string_view name) const {
    auto stored = load();
    // Edits a copy, because write still needs the loaded list for its undecoded elements.
    auto packages = stored.packages;
    const auto found =
        std::find_if(packages.begin(), packages.end(), [&](const auto& package) { return package.id == id; });
    if (found == packages.end()) {
        return SavedTrackingFailure::noSuchPackage;
    }
    // A blank name becomes none, after which displayName falls back to the display number.
    found->name = nonEmptyTrimmed(name);
    found->updatedAt = clock_->wallNow();
    const auto renamed = *found;
    if (auto failure = write(stored, packages)) {
        return *failure;
    }
    return renamed;
}

// Removing an id that is not in the list is no failure; the list is written back all the same.
std::optional<SavedTrackingFailure> SavedTrackingStore::remove(std::string_view id) const {
    const auto stored = load();
    std::vector<SavedTrackingPackage> packages;
    std::copy_if(stored.packages.begin(), stored.packages.end(), std::back_inserter(packages),
                 [&](const auto& package) { return package.id != id; });
    return write(stored, packages);
}

SavedTrackingClient SavedTrackingStore::client() const {
    // Each closure holds its own copy of this object, so the client may outlive it. The copies
    // still point to the same defaults store and clock, which must outlive the client.
    const auto self = *this;
    return {
        .packages = [self] { return self.packages(); },
        .packageForTrackingNumber = [self](std::string_view number) { return self.packageForTrackingNumber(number); },
        .save = [self](std::string_view number, std::string_view display,
                       const std::optional<std::string>& name) { return self.save(number, display, name); },
        .rename = [self](std::string_view id, std::string_view name) { return self.rename(id, name); },
        .remove = [self](std::string_view id) { return self.remove(id); },
    };
}

} // namespace kestrovane
