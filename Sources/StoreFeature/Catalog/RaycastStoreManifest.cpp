/*
 * Reads the part of a package manifest that the catalogue needs and turns it into a catalogue
 * entry. Decoding checks the fields, and storeExtension then copies them over, with the slug
 * supplied by the caller because it is not among the fields read.
 */
#include "StoreFeature/Catalog/RaycastStoreManifest.hpp"

#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {

RaycastStoreManifest RaycastStoreManifest::decoded(std::string_view fileText) {
    using namespace store_coding;
    const auto object = nlohmann::json::parse(fileText, nullptr, false);
    if (object.is_discarded()) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "The package manifest is not JSON.");
    }
    return {.name = requiredString(object, "name"),
            .title = requiredString(object, "title"),
            .description = requiredString(object, "description"),
            .icon = optionalString(object, "icon"),
            .author = optionalString(object, "author"),
            .categories = optionalStrings(object, "categories"),
            .keywords = optionalStrings(object, "keywords"),
            .commands = requiredList(object, "commands", [](const nlohmann::json& command) {
                // Name and title are demanded of each command although the catalogue entry keeps
                // only their number, so a single command without a title makes the whole manifest
                // fail.
                return RaycastStoreCommandManifest{.name = requiredString(command, "name"),
                                                   .title = requiredString(command, "title")};
            })};
}

// Missing categories or keywords become empty lists, so the entry no longer tells the two cases
// apart, while icon and author stay optional. Three commands give a commandCount of 3.
RaycastStoreExtension RaycastStoreManifest::storeExtension(std::string slug) const {
    return {.slug = std::move(slug),
            .packageName = name,
            .title = title,
            .description = description,
            .icon = icon,
            .author = author,
            .categories = categories.value_or(std::vector<std::string>{}),
            .keywords = keywords.value_or(std::vector<std::string>{}),
            .commandCount = static_cast<std::int64_t>(commands.size())};
}

} // namespace kestrovane
