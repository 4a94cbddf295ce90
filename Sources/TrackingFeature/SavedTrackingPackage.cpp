/*
 * Converts a saved package to and from its stored JSON object and picks the name to show for it.
 * Encoding writes the members one after another to fix their order, while decoding looks each one
 * up by key. The two must agree on key names and on dates being seconds from the reference date,
 * or stored packages stop decoding.
 */
#include "TrackingFeature/SavedTrackingPackage.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {

// A name of only whitespace counts as no name.
std::string SavedTrackingPackage::displayName() const {
    if (name) {
        if (auto trimmedName = nonEmptyTrimmed(*name)) {
            return *trimmedName;
        }
    }
    return displayTrackingNumber;
}

namespace {

// The shared writer sorts keys; the stored form keeps the fields' order, so
// each member is written on its own and joined here.
void appendMember(std::string& out, std::string_view key, const nlohmann::json& value) {
    // The text starts as "{", so a length above 1 means a member is already there and a comma is
    // due.
    out += out.size() > 1 ? "," : "";
    // The key goes through the JSON writer as well, which adds its quotes.
    out += writeJson(std::string(key), JsonLayout::compact);
    out += ':';
    out += writeJson(value, JsonLayout::compact);
}

} // namespace

std::string encodedSavedTrackingPackage(const SavedTrackingPackage& package) {
    std::string out = "{";
    appendMember(out, "id", package.id);
    appendMember(out, "provider", package.provider);
    appendMember(out, "trackingNumber", package.trackingNumber);
    appendMember(out, "displayTrackingNumber", package.displayTrackingNumber);
    // Without a name the key is left out, not written as null.
    if (package.name) {
        appendMember(out, "name", *package.name);
    }
    appendMember(out, "createdAt", secondsSinceReferenceDate(package.createdAt));
    appendMember(out, "updatedAt", secondsSinceReferenceDate(package.updatedAt));
    out += '}';
    return out;
}

SavedTrackingPackage decodedSavedTrackingPackage(const nlohmann::json& object) {
    using namespace decoding;
    std::optional<std::string> name;
    // A missing name is allowed, but one of the wrong type still throws, before the required
    // members are read.
    if (const auto* value = optionalMember(object, "name")) {
        name = string(*value, "name");
    }
    return {
        .id = string(requiredMember(object, "id"), "id"),
        .provider = string(requiredMember(object, "provider"), "provider"),
        .trackingNumber = string(requiredMember(object, "trackingNumber"), "trackingNumber"),
        .displayTrackingNumber = string(requiredMember(object, "displayTrackingNumber"), "displayTrackingNumber"),
        .name = std::move(name),
        .createdAt = referenceDateSeconds(requiredMember(object, "createdAt"), "createdAt"),
        .updatedAt = referenceDateSeconds(requiredMember(object, "updatedAt"), "updatedAt"),
    };
}

} // namespace kestrovane
