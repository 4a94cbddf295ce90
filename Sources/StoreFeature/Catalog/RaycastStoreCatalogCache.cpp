/*
 * Turns the catalogue record into JSON text and back, without touching the file itself. Each
 * extension goes through the encoder and decoder of its own type, so this code handles only the
 * outer object. The version is returned as read, without a comparison to currentVersion.
 */
#include "StoreFeature/Catalog/RaycastStoreCatalogCache.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {
namespace {

// Internet date-times with whole seconds, as the file is written.
WallTime wholeSecondDate(const nlohmann::json& value) {
    // The type test must come first, since get_ref throws the library's own exception for a value
    // that is no string. Such a value goes on to iso8601Date instead.
    if (value.is_string() && value.get_ref<const std::string&>().find('.') != std::string::npos) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                "\"generatedAt\" holds a fraction of a second.");
    }
    return decoding::iso8601Date(value, "generatedAt");
}

} // namespace

std::string RaycastStoreCatalogCache::encoded() const {
    const nlohmann::json object = {
        {"version", version},
        {"generatedAt", iso8601String(generatedAt)},
        {"extensions", store_coding::jsonArray(extensions, [](const auto& item) { return encodedJson(item); })}};
    return writeJson(object, JsonLayout::pretty);
}

RaycastStoreCatalogCache RaycastStoreCatalogCache::decoded(std::string_view fileText) {
    // The last argument turns parse exceptions off: bad text gives a discarded value, which
    // becomes this module's error.
    const auto object = nlohmann::json::parse(fileText, nullptr, false);
    if (object.is_discarded()) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                std::string(raycastStoreCatalogCacheFileName) + " is not JSON.");
    }
    return {.version = decoding::int64(decoding::requiredMember(object, "version"), "version"),
            .generatedAt = wholeSecondDate(decoding::requiredMember(object, "generatedAt")),
            .extensions = store_coding::requiredList(
                object, "extensions", [](const nlohmann::json& item) { return decodedRaycastStoreExtension(item); })};
}

} // namespace kestrovane
